/*
 * Turns a type number into a constant table of functions and values for a serial or a TCP line, so
 * that a caller can open, time and name either kind through the same members. Both openers read
 * the same parameter record, and where it yields no port path or address they set errno and return
 * null before trying to connect.
 */
#include "line_type.h"

#include <cerrno>

#include "fixed_text.h"
#include "platform/serial_ports.h"
#include "rtu_framing.h"
#include "tcp_framing.h"

namespace wirelink {

namespace {

// Reply allowance before the read time-outs start, where the record names none:
// the waits the instruments have always been given.
constexpr int kSerialAllowanceMs = 500;
constexpr int kTcpAllowanceMs = 50;
constexpr int kTcpConnectTimeoutMs = 3000;

// A CommSleep that is not above zero once clamped gives the line's default: 500 ms on serial, 50
// ms on TCP.
int Allowance(const CModbusR::_tagCommParam& param, int lineDefault) {
    const int commSleep = ClampCommSleep(param.CommSleep);
    return commSleep > 0 ? commSleep : lineDefault;
}

std::unique_ptr<Transport> OpenSerial(const CModbusR::_tagCommParam& param,
                                      int /*wakeFd: a serial open does not wait*/) {
    SerialSettings settings;
    settings.devicePath = platform::SerialDevicePath(FieldText(param.COM));
    settings.baud = param.Baudrate;
    settings.parity = param.Parity;
    if (settings.devicePath.empty()) {
        errno = ENOTTY;  // no name of a serial port
        return nullptr;
    }
    return OpenSerialTransport(settings);
}

ReplyTimes SerialTimes(const CModbusR::_tagCommParam& param) {
    return SerialReplyTimes(param.Baudrate, Allowance(param, kSerialAllowanceMs));
}

// Parity indexes the letters, so COM3 at 9600 with parity 2 gives "COM3 9600,E,8,1"; an index
// outside 0 to 4 gives '?' instead of reading past the array.
std::string SerialIdentity(const CModbusR::_tagCommParam& param) {
    static const char parity[] = {'N', 'O', 'E', 'M', 'S'};
    const char p = param.Parity >= 0 && param.Parity < static_cast<int>(sizeof parity) ? parity[param.Parity] : '?';
    return FieldText(param.COM) + " " + std::to_string(param.Baudrate) + "," + p + ",8,1";
}

std::string TcpTarget(const CModbusR::_tagCommParam& param) {
    return param.TCPMode == 0 ? FieldText(param.StrIP) : FieldText(param.StrDomain);
}

std::unique_ptr<Transport> OpenTcp(const CModbusR::_tagCommParam& param, int wakeFd) {
    std::string target = TcpTarget(param);
    if (!CModbusR::IsIPAddress(target)) target = ResolveIPv4(target);
    if (target.empty()) {
        errno = EHOSTUNREACH;  // the name resolves to no IPv4 address
        return nullptr;
    }
    return ConnectTcpTransport(target, param.TCPPort, kTcpConnectTimeoutMs, wakeFd);
}

ReplyTimes TcpTimes(const CModbusR::_tagCommParam& param) { return TcpReplyTimes(Allowance(param, kTcpAllowanceMs)); }

std::string TcpIdentity(const CModbusR::_tagCommParam& param) {
    return TcpTarget(param) + ":" + std::to_string(param.TCPPort);
}

const LineType kSerialLine = {
    .framing = kRtuFraming,
    .open = OpenSerial,
    .openFailure = CModbusR::kSerialFailed,
    .replyTimes = SerialTimes,
    .identity = SerialIdentity,
    .writeWithoutLine = -1,
    .closeWithoutLine = 0,
};

const LineType kTcpLine = {
    .framing = kMbapFraming,
    .open = OpenTcp,
    .openFailure = CModbusR::kTcpFailed,
    .replyTimes = TcpTimes,
    .identity = TcpIdentity,
    .writeWithoutLine = 0,
    .closeWithoutLine = 1,
};

}  // namespace

// The tables are static, so the pointer stays valid and is not to be freed; types other than 0 and
// 1 give null, to be checked before use.
const LineType* LineTypeFor(int type) {
    switch (type) {
        case 0: return &kSerialLine;
        case 1: return &kTcpLine;
        default: return nullptr;
    }
}

}  // namespace wirelink
