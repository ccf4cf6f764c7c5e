#include "modbus_r.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "line_settle.h"
#include "line_type.h"
#include "platform/folders.h"
#include "platform/open_files.h"
#include "reply_reader.h"
#include "traffic.h"
#include "transport.h"

CModbusR::CModbusR() : _nDevAddr(0), _nReadInt(0), param_{}, wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    TakeParam(param_);
}

CModbusR::CModbusR(const _tagCommParam* param) : CModbusR() {
    if (param) {
        TakeParam(*param);
        _nDevAddr = param->Addr;
    }
}

CModbusR::~CModbusR() {
    CloseModbusR();
    if (wakeFd_ >= 0) close(wakeFd_);
}

CModbusR::CModbusR(CModbusR&& other) noexcept
    : _nDevAddr(other._nDevAddr),
      _nReadInt(other._nReadInt),
      open_(other.open_.exchange(0)),
      param_(other.param_),
      transaction_(other.transaction_),
      replyTimeoutMs_(other.replyTimeoutMs_),
      openError_(other.openError_),
      line_(other.line_),
      replyTotalMs_(other.replyTotalMs_),
      replySilenceMs_(other.replySilenceMs_),
      transport_(std::move(other.transport_)),
      wakeFd_(std::exchange(other.wakeFd_, -1)),
      tryLimits_(other.tryLimits_),
      lastReplySilent_(other.lastReplySilent_),
      slowestReplyMs_(other.slowestReplyMs_),
      sentAt_(other.sentAt_),
      replyOutstanding_(other.replyOutstanding_),
      outstandingSince_(other.outstandingSince_),
      outstandingWaitMs_(other.outstandingWaitMs_) {}

CModbusR& CModbusR::operator=(CModbusR&& other) noexcept {
    if (this != &other) {
        CloseModbusR();
        _nDevAddr = other._nDevAddr;
        _nReadInt = other._nReadInt;
        open_ = other.open_.exchange(0);
        param_ = other.param_;
        transaction_ = other.transaction_;
        replyTimeoutMs_ = other.replyTimeoutMs_;
        openError_ = other.openError_;
        line_ = other.line_;
        replyTotalMs_ = other.replyTotalMs_;
        replySilenceMs_ = other.replySilenceMs_;
        transport_ = std::move(other.transport_);
        if (wakeFd_ >= 0) close(wakeFd_);
        wakeFd_ = std::exchange(other.wakeFd_, -1);
        tryLimits_ = other.tryLimits_;
        lastReplySilent_ = other.lastReplySilent_;
        slowestReplyMs_ = other.slowestReplyMs_;
        sentAt_ = other.sentAt_;
        replyOutstanding_ = other.replyOutstanding_;
        outstandingSince_ = other.outstandingSince_;
        outstandingWaitMs_ = other.outstandingWaitMs_;
    }
    return *this;
}

void CModbusR::TakeParam(const _tagCommParam& param) {
    param_ = param;
    line_ = wirelink::LineTypeFor(param_.Type);
    if (!line_) return;
    const wirelink::ReplyTimes times = line_->replyTimes(param_);
    replyTotalMs_ = times.totalMs;
    replySilenceMs_ = times.silenceMs;
}

int CModbusR::OpenModbusR(const _tagCommParam* param) {
    if (open_) return kAlreadyOpen;
    if (param) TakeParam(*param);
    _nDevAddr = param_.Addr;
    return OpenModbusR();
}

int CModbusR::OpenModbusR() {
    if (open_) return kAlreadyOpen;
    openError_ = 0;
    // An open link waits again.
    uint64_t abandoned = 0;
    if (wakeFd_ >= 0) (void)!read(wakeFd_, &abandoned, sizeof abandoned);
    if (!line_) return kOpened;  // nothing to open for another link type
    // A plant of many lines leaves the last descriptors of the limit to the
    // program's windows (platform/open_files.h).
    if (!platform::NextLeavesReserve()) {
        openError_ = EMFILE;
        return line_->openFailure;
    }
    errno = 0;
    transport_ = line_->open(param_, wakeFd_);
    if (!transport_) {
        openError_ = errno;
        return line_->openFailure;
    }
    transport_->SetWakeFd(wakeFd_);
    // A new line was flushed when it opened: nothing of an earlier one is on it.
    replyOutstanding_ = false;
    open_ = 1;
    return kOpened;
}

int CModbusR::LastOpenError() const { return openError_; }

int CModbusR::IsOpen() const { return open_; }

int CModbusR::CloseModbusR() {
    const bool had = transport_ != nullptr;
    open_ = 0;
    transport_.reset();
    if (!line_) return 0;
    return had ? 1 : line_->closeWithoutLine;
}

namespace {

bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return fd >= 0 && poll(&p, 1, 0) > 0;
}

}  // namespace

int CModbusR::WriteComm(const uint8_t* frame, int len) {
    if (!line_) return 0;
    if (!transport_) return line_->writeWithoutLine;
    // An abandoned link asks the instrument nothing more.
    if (WaitsAbandoned()) return -1;
    const wirelink::Framing& framing = line_->framing;
    if (!frame || len < 1 || len > framing.maxRequest) return -1;
    if (const int unsettled = SettleBeforeRequest(); unsettled != 0) return unsettled;
    // Bytes still waiting belong to an earlier exchange; they must not be taken
    // for the reply to this one.
    transport_->DiscardInput();
    framing.wrap(transaction_, frame, static_cast<size_t>(len), wire_);
    const int result = transport_->Send(wire_.data(), wire_.size()) ? static_cast<int>(wire_.size()) : -1;
    sentAt_ = std::chrono::steady_clock::now();
    ReplyNotTaken();
    wirelink::ReportTraffic(wirelink::TrafficDirection::kSent, wire_, framing, result, this);
    return result;
}

void CModbusR::ReplyNotTaken() {
    replyOutstanding_ = true;
    outstandingSince_ = std::chrono::steady_clock::now();
    outstandingWaitMs_ = ReplyTimeoutMs();
}

void CModbusR::ReplyRefused() {
    if (transport_) ReplyNotTaken();
}

bool CModbusR::QuietAfterUnansweredRequest() const { return line_ && line_->framing.answers == nullptr; }

int CModbusR::SettleBeforeRequest() {
    // Only a healthy exchange's reply was taken whole: nothing waits then.
    if (!replyOutstanding_ || !QuietAfterUnansweredRequest()) return 0;
    const wirelink::Settled settled =
        wirelink::SettleLine(*transport_, outstandingSince_, outstandingWaitMs_, drained_);
    if (!drained_.empty())
        wirelink::ReportTraffic(wirelink::TrafficDirection::kReceived, drained_, line_->framing, 0, this);
    switch (settled) {
        case wirelink::Settled::kQuiet: replyOutstanding_ = false; return 0;
        case wirelink::Settled::kNotQuiet: outstandingSince_ = std::chrono::steady_clock::now(); return kLineNotQuiet;
        case wirelink::Settled::kFailed: break;
    }
    return -1;
}

void CModbusR::PassOverLateReply(const std::vector<uint8_t>& late) {
    wirelink::ReportTraffic(wirelink::TrafficDirection::kReceived, late, line_->framing, 0, this);
}

int CModbusR::ReadComm(uint8_t* buf, int capacity) { return ReadComm(buf, capacity, ReplyLength::ByFunction()); }

int CModbusR::ReadComm(uint8_t* buf, int capacity, ReplyLength rule) {
    lastReplySilent_ = true;
    if (!line_) return 0;
    const wirelink::Framing& framing = line_->framing;
    if (!buf || capacity < 0 || !rule.Valid(framing.maxReplyFrame)) return 0;
    if (!transport_) return framing.noReply;
    const int total = ReplyTimeoutMs();
    const int result =
        wirelink::ReadReply(*transport_, framing, rule, transaction_, {replySilenceMs_, total}, wire_, buf, capacity,
                            [this](const std::vector<uint8_t>& late) { PassOverLateReply(late); });
    // Silent: nothing of this request's own reply came.
    lastReplySilent_ = wire_.empty();
    // A serial read hands back a raw count of 1 or 2 as well: no reply whole.
    constexpr int kShortestFrame = 3;
    if (result >= kShortestFrame) {
        replyOutstanding_ = false;
    } else {
        ReplyNotTaken();
    }
    if (result > 0) {
        const auto took = std::chrono::steady_clock::now() - sentAt_;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
        slowestReplyMs_ = std::max(slowestReplyMs_, static_cast<int32_t>(std::min<int64_t>(ms, INT32_MAX)));
    }
    wirelink::ReportTraffic(wirelink::TrafficDirection::kReceived, wire_, framing, result, this);
    return result;
}

int CModbusR::GetDevAddr() const { return _nDevAddr; }

void CModbusR::SetEquipIdentity(int address, int recordInterval) {
    _nDevAddr = address;
    _nReadInt = recordInterval;
}

std::string CModbusR::GetIndentityStr() const { return line_ ? line_->identity(param_) : ""; }

void CModbusR::SetReplyTimeout(int totalMs) { replyTimeoutMs_ = totalMs > 0 ? totalMs : 0; }

int CModbusR::ReplyTimeoutMs() const { return replyTimeoutMs_ > 0 ? replyTimeoutMs_ : replyTotalMs_; }

void CModbusR::SetTryLimits(TryLimits limits) { tryLimits_ = limits; }

CModbusR::TryLimits CModbusR::GetTryLimits() const { return tryLimits_; }

bool CModbusR::LastReplySilent() const { return lastReplySilent_; }

int CModbusR::TakeSlowestReplyMs() { return std::exchange(slowestReplyMs_, -1); }

bool CModbusR::WaitsAbandoned() const { return Readable(wakeFd_); }

void CModbusR::AbandonWaits() {
    const uint64_t one = 1;
    if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

void CModbusR::SetTrafficObserver(std::shared_ptr<wirelink::TrafficObserver> observer) {
    wirelink::InstallTrafficObserver(std::move(observer));
}

std::string CModbusR::GetModulePath() { return platform::ProgramFolder(); }
