#include "modbus_r.h"

#include <utility>

#include "fixed_text.h"
#include "platform/folders.h"
#include "platform/serial_ports.h"
#include "reply_reader.h"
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

CModbusR::CModbusR() : _nDevAddr(0), _nReadInt(0), param_{} {}

CModbusR::CModbusR(const _tagCommParam* param) : CModbusR() {
    if (param) {
        param_ = *param;
        _nDevAddr = param->Addr;
    }
}

CModbusR::~CModbusR() { CloseModbusR(); }

CModbusR::CModbusR(CModbusR&& other) noexcept
    : _nDevAddr(other._nDevAddr),
      _nReadInt(other._nReadInt),
      open_(std::exchange(other.open_, 0)),
      param_(other.param_),
      transaction_(other.transaction_),
      replyTimeoutMs_(other.replyTimeoutMs_),
      transport_(std::move(other.transport_)) {}

CModbusR& CModbusR::operator=(CModbusR&& other) noexcept {
    if (this != &other) {
        CloseModbusR();
        _nDevAddr = other._nDevAddr;
        _nReadInt = other._nReadInt;
        open_ = std::exchange(other.open_, 0);
        param_ = other.param_;
        transaction_ = other.transaction_;
        replyTimeoutMs_ = other.replyTimeoutMs_;
        transport_ = std::move(other.transport_);
    }
    return *this;
}

int CModbusR::OpenModbusR(const _tagCommParam* param) {
    if (open_) return kAlreadyOpen;
    if (param) param_ = *param;
    _nDevAddr = param_.Addr;
    return OpenModbusR();
}

int CModbusR::OpenModbusR() {
    if (open_) return kAlreadyOpen;
    switch (param_.Type) {
        case kSerial: return OpenSerial();
        case kTcp: return OpenTcp();
        default: return kOpened;  // nothing to open for another link type
    }
}

int CModbusR::OpenSerial() {
    wirelink::SerialSettings settings;
    settings.devicePath = platform::SerialDevicePath(wirelink::FieldText(param_.COM));
    settings.baud = param_.Baudrate;
    settings.parity = param_.Parity;
    if (!settings.devicePath.empty()) transport_ = wirelink::OpenSerialTransport(settings);
    if (!transport_) return kSerialFailed;
    open_ = 1;
    return kOpened;
}

int CModbusR::OpenTcp() {
    std::string target = TcpTarget();
    if (!IsIPAddress(target)) target = wirelink::ResolveIPv4(target);
    if (target.empty()) return kTcpFailed;
    transport_ = wirelink::ConnectTcpTransport(target, param_.TCPPort, kTcpConnectTimeoutMs);
    if (!transport_) return kTcpFailed;
    open_ = 1;
    return kOpened;
}

std::string CModbusR::TcpTarget() const {
    return param_.TCPMode == 0 ? wirelink::FieldText(param_.StrIP) : wirelink::FieldText(param_.StrDomain);
}

int CModbusR::IsOpen() const { return open_; }

int CModbusR::CloseModbusR() {
    const bool had = transport_ != nullptr;
    open_ = 0;
    transport_.reset();
    switch (param_.Type) {
        case kTcp: return 1;
        case kSerial: return had ? 1 : 0;
        default: return 0;
    }
}

int CModbusR::WriteComm(const uint8_t* frame, int len) {
    if (param_.Type != kSerial && param_.Type != kTcp) return 0;
    if (!transport_) return param_.Type == kTcp ? 0 : -1;
    const int limit = param_.Type == kSerial ? kMaxSerialFrame : kMaxTcpRequest;
    if (!frame || len < 1 || len > limit) return -1;
    // Bytes still waiting belong to an earlier exchange; they must not be taken
    // for the reply to this one.
    transport_->DiscardInput();
    std::vector<uint8_t> wire;
    if (param_.Type == kSerial) {
        wire = wirelink::BuildRtuRequest(frame, static_cast<size_t>(len));
    } else {
        transaction_ = wirelink::NextTransactionId(transaction_);
        wire = wirelink::BuildMbapRequest(transaction_, frame, static_cast<size_t>(len));
    }
    if (!transport_->Send(wire.data(), wire.size())) return -1;
    return static_cast<int>(wire.size());
}

int CModbusR::ReadComm(uint8_t* buf, int capacity) {
    if (param_.Type != kSerial && param_.Type != kTcp) return 0;
    if (!buf || capacity < 0) return 0;
    if (param_.Type == kSerial) {
        if (!transport_) return 0;
        const wirelink::SerialTimeouts timeouts = wirelink::SerialTimeoutsForBaud(param_.Baudrate);
        const int allowance = param_.CommSleep > 0 ? param_.CommSleep : kSerialAllowanceMs;
        const int total = replyTimeoutMs_ > 0 ? replyTimeoutMs_ : allowance + timeouts.totalMs;
        return wirelink::ReadRtuReply(*transport_, buf, capacity, timeouts, total);
    }
    if (!transport_) return -1;
    const int allowance = param_.CommSleep > 0 ? param_.CommSleep : kTcpAllowanceMs;
    const int total = replyTimeoutMs_ > 0 ? replyTimeoutMs_ : allowance + kTcpReplyTimeoutMs;
    return wirelink::ReadTcpReply(*transport_, transaction_, buf, capacity, total);
}

int CModbusR::GetDevAddr() const { return _nDevAddr; }

void CModbusR::SetEquipIdentity(int address, int recordInterval) {
    _nDevAddr = address;
    _nReadInt = recordInterval;
}

std::string CModbusR::GetIndentityStr() const {
    if (param_.Type == kTcp) {
        return TcpTarget() + ":" + std::to_string(param_.TCPPort);
    }
    if (param_.Type == kSerial) {
        static const char parity[] = {'N', 'O', 'E'};
        const char p = param_.Parity >= 0 && param_.Parity <= 2 ? parity[param_.Parity] : '?';
        return wirelink::FieldText(param_.COM) + " " + std::to_string(param_.Baudrate) + "," + p + ",8,1";
    }
    return "";
}

void CModbusR::SetReplyTimeout(int totalMs) { replyTimeoutMs_ = totalMs > 0 ? totalMs : 0; }

std::string CModbusR::GetModulePath() { return platform::ProgramFolder(); }
