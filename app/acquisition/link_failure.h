#pragma once
// What the user reads when a link did not open: the text of its kind as it
// always was ("串口打开失败！", "TCP连接失败！"), then the port the link names
// (device and settings, or host and port) and the system's reason.
#include <string>

class CModbusR;

namespace acquisition {

// The text id of a failed open's kind: the TCP one for a failed connect,
// else the serial one.
int LinkOpenFailureTextId(int openResult);

// Empty for a result that is no failure to open a serial port or to connect.
std::string LinkOpenFailureText(const CModbusR& link, int openResult);

// The port the link names and, when the system gave one, its reason for the
// last open that failed.
std::string LinkOpenFailureDetail(const CModbusR& link);

// An acquiring instrument's row while its line is down: the port and the
// system's reason when the line did not open (did not connect, for a TCP
// link: `linkType` is `_tagCommParam::Type`), which blames the program itself
// when it is short of descriptors (with the count and the limit) and
// otherwise asks to check the device; "通讯中断，请检查设备！" when the system
// gave no reason.
std::string LinkDownText(const CModbusR& link, int linkType);

// The port's row while its acquiring line does not open: its connect's text
// for a failed open (LinkOpenFailureText); empty while the line is open.
std::string LineDownPortText(const CModbusR& link, int linkType);
// Whether a port's row shows a failed open, which a line opened again ends.
bool ShowsLinkOpenFailure(const std::string& portText);

}  // namespace acquisition
