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

// An acquiring instrument's row while its line is down: "通讯中断，请检查设备！",
// unless the program itself could not open the line for want of descriptors,
// which names the port, the reason, the count and the limit instead of
// blaming the device.
std::string LinkDownText(const CModbusR& link);

}  // namespace acquisition
