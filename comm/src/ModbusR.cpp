/*
 * Carries Modbus requests and replies over a serial line or a TCP connection, whichever the Type
 * of the held parameter record picks. Opening fills _transport and sets _bOpen; WriteComm frames a
 * request and sends it, and ReadComm waits for its reply. On TCP the two share _nTransaction,
 * which ties a reply to the latest request, so a read belongs after its own write. Closing drops
 * the transport but keeps the record, so the link can be opened again without a new one.
 */
#include "ModbusR.h"

#include <utility>

#include "platform/folders.h"
#include "platform/serial_ports.h"
#include "reply_reader.h"
#include "fixed_text.h"
#include "rtu_framing.h"
#include "serial_timeouts.h"
#include "tcp_framing.h"
#include "transport.h"

namespace {

enum LinkType { kSerial = 0, kTcp = 1 };

// Reply allowance before the read time-outs start, where the record names none:
// the waits the instruments have always been given.
constexpr int kSerialAllowanceMs = 500;
constexpr int kTcpAllowanceMs = 50;
constexpr int kTcpReplyTimeoutMs = 5000;
constexpr int kTcpConnectTimeoutMs = 3000;

}  // namespace

CModbusR::CModbusR() : _nDevAddr(0), _nReadInt(0), _param{} {}

CModbusR::CModbusR(const _tagCommParam* param) : CModbusR() {
    if (param) {
        _param = *param;
        _nDevAddr = param->Addr;
    }
}

CModbusR::~CModbusR() { CloseModbusR(); }

// The source loses its transport and its open flag together, so it reads as closed and its
// destructor has no link to drop.
CModbusR::CModbusR(CModbusR&& other) noexcept
    : _nDevAddr(other._nDevAddr),
      _nReadInt(other._nReadInt),
      _bOpen(std::exchange(other._bOpen, 0)),
      _param(other._param),
      _nTransaction(other._nTransaction),
      _nReplyTimeoutMs(other._nReplyTimeoutMs),
      _transport(std::move(other._transport)) {}

CModbusR& CModbusR::operator=(CModbusR&& other) noexcept {
    if (this != &other) {
        CloseModbusR();
        _nDevAddr = other._nDevAddr;
        _nReadInt = other._nReadInt;
        _bOpen = std::exchange(other._bOpen, 0);
        _param = other._param;
        _nTransaction = other._nTransaction;
        _nReplyTimeoutMs = other._nReplyTimeoutMs;
        _transport = std::move(other._transport);
    }
    return *this;
}

int CModbusR::OpenModbusR(const _tagCommParam* param) {
    // Tested before the record is copied, so a refused call leaves the open link's settings as
    // they are.
    if (_bOpen) return kAlreadyOpen;
    if (param) _param = *param;
    // Replaces an address given through SetEquipIdentity, even when param is null; the overload
    // without a parameter leaves it alone.
    _nDevAddr = _param.Addr;
    return OpenModbusR();
}

int CModbusR::OpenModbusR() {
    if (_bOpen) return kAlreadyOpen;
    switch (_param.Type) {
    case kSerial: return OpenSerial();
    case kTcp: return OpenTcp();
    default: return kOpened;  // nothing to open for another link type
    }
}

int CModbusR::OpenSerial() {
    wirelink::SerialSettings settings;
    settings.devicePath = platform::SerialDevicePath(wirelink::FieldText(_param.COM));
    settings.baud = _param.Baudrate;
    settings.parity = _param.Parity;
    // An empty path leaves _transport null, which ends as kSerialFailed like a port that would not
    // open.
    if (!settings.devicePath.empty()) _transport = wirelink::OpenSerialTransport(settings);
    if (!_transport) return kSerialFailed;
    _bOpen = 1;
    return kOpened;
}

int CModbusR::OpenTcp() {
    std::string target = TcpTarget();
    if (!IsIPAddress(target)) target = wirelink::ResolveIPv4(target);
    if (target.empty()) return kTcpFailed;
    _transport = wirelink::ConnectTcpTransport(target, _param.TCPPort, kTcpConnectTimeoutMs);
    if (!_transport) return kTcpFailed;
    _bOpen = 1;
    return kOpened;
}

std::string CModbusR::TcpTarget() const {
    return _param.TCPMode == 0 ? wirelink::FieldText(_param.StrIP) : wirelink::FieldText(_param.StrDomain);
}

int CModbusR::IsOpen() const { return _bOpen; }

int CModbusR::CloseModbusR() {
    // Noted before the reset, as a serial close tells whether there was a transport; TCP gives 1
    // either way.
    const bool had = _transport != nullptr;
    _bOpen = 0;
    _transport.reset();
    switch (_param.Type) {
    case kTcp: return 1;
    case kSerial: return had ? 1 : 0;
    default: return 0;
    }
}

int CModbusR::WriteComm(const uint8_t* frame, int len) {
    if (_param.Type != kSerial && _param.Type != kTcp) return 0;
    // Without a transport a TCP write gives 0 and a serial one -1; ReadComm has it the other way
    // round.
    if (!_transport) return _param.Type == kTcp ? 0 : -1;
    const int limit = _param.Type == kSerial ? kMaxSerialFrame : kMaxTcpRequest;
    if (!frame || len < 1 || len > limit) return -1;
    // Bytes still waiting belong to an earlier exchange; they must not be taken
    // for the reply to this one.
    _transport->DiscardInput();
    std::vector<uint8_t> wire;
    if (_param.Type == kSerial) {
        wire = wirelink::BuildRtuRequest(frame, static_cast<size_t>(len));
    } else {
        // Stored before the send, because ReadComm hands this number to the reader to match the
        // reply.
        _nTransaction = wirelink::NextTransactionId(_nTransaction);
        wire = wirelink::BuildMbapRequest(_nTransaction, frame, static_cast<size_t>(len));
    }
    if (!_transport->Send(wire.data(), wire.size())) return -1;
    // Counts the wire bytes, not len: a 6-byte serial request gives 8 with its two CRC bytes.
    return static_cast<int>(wire.size());
}

int CModbusR::ReadComm(uint8_t* buf, int capacity) {
    if (_param.Type != kSerial && _param.Type != kTcp) return 0;
    if (!buf || capacity < 0) return 0;
    if (_param.Type == kSerial) {
        if (!_transport) return 0;
        const wirelink::SerialTimeouts timeouts = wirelink::SerialTimeoutsForBaud(_param.Baudrate);
        const int allowance = _param.CommSleep > 0 ? _param.CommSleep : kSerialAllowanceMs;
        const int total = _nReplyTimeoutMs > 0 ? _nReplyTimeoutMs : allowance + timeouts.totalMs;
        return wirelink::ReadRtuReply(*_transport, buf, capacity, timeouts, total);
    }
    if (!_transport) return -1;
    const int allowance = _param.CommSleep > 0 ? _param.CommSleep : kTcpAllowanceMs;
    // A time set through SetReplyTimeout replaces the whole sum. Otherwise a CommSleep of 0 waits
    // 50 + 5000 = 5050 ms, and one of 200 waits 5200.
    const int total = _nReplyTimeoutMs > 0 ? _nReplyTimeoutMs : allowance + kTcpReplyTimeoutMs;
    return wirelink::ReadTcpReply(*_transport, _nTransaction, buf, capacity, total);
}

int CModbusR::GetDevAddr() const { return _nDevAddr; }

void CModbusR::SetEquipIdentity(int address, int recordInterval) {
    _nDevAddr = address;
    _nReadInt = recordInterval;
}

std::string CModbusR::GetIndentityStr() const {
    if (_param.Type == kTcp) {
        return TcpTarget() + ":" + std::to_string(_param.TCPPort);
    }
    if (_param.Type == kSerial) {
        static const char parity[] = {'N', 'O', 'E'};
        // Tested before the table is indexed: Parity 1 shows O, while 3 shows a question mark.
        const char p = _param.Parity >= 0 && _param.Parity <= 2 ? parity[_param.Parity] : '?';
        return wirelink::FieldText(_param.COM) + " " +
               std::to_string(_param.Baudrate) + "," + p + ",8,1";
    }
    return "";
}

void CModbusR::SetReplyTimeout(int totalMs) { _nReplyTimeoutMs = totalMs > 0 ? totalMs : 0; }

std::string CModbusR::GetModulePath() { return platform::ProgramFolder(); }
