#include "modbus_r.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>

#include "answer_times.h"
#include "line_memory.h"
#include "line_sync.h"
#include "line_type.h"
#include "owed_tries.h"
#include "platform/folders.h"
#include "platform/open_files.h"
#include "reply_reader.h"
#include "traffic.h"
#include "transport.h"

CModbusR::CModbusR() : _nDevAddr(0), _nReadInt(0), param_{} { TakeParam(param_); }

CModbusR::CModbusR(const _tagCommParam* param) : CModbusR() {
    if (param) {
        TakeParam(*param);
        _nDevAddr = param->Addr;
    }
}

CModbusR::~CModbusR() { CloseModbusR(); }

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
      wakeFd_(other.TakeWakeFd()),
      abandoned_(other.abandoned_.load()),
      tryLimits_(other.tryLimits_),
      lastReplySilent_(other.lastReplySilent_),
      lastStepEnd_(other.lastStepEnd_),
      sentAt_(other.sentAt_),
      memory_(std::move(other.memory_)),
      memoryKey_(std::exchange(other.memoryKey_, 0)),
      answerTimes_(std::move(other.answerTimes_)) {}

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
        const int wakeFd = other.TakeWakeFd();
        const std::lock_guard lock(wakeMutex_);
        wakeFd_ = wakeFd;
        abandoned_ = other.abandoned_.load();
        tryLimits_ = other.tryLimits_;
        lastReplySilent_ = other.lastReplySilent_;
        lastStepEnd_ = other.lastStepEnd_;
        sentAt_ = other.sentAt_;
        std::swap(memory_, other.memory_);
        memoryKey_ = std::exchange(other.memoryKey_, 0);
        std::swap(answerTimes_, other.answerTimes_);
    }
    return *this;
}

void CModbusR::TakeParam(const _tagCommParam& param) {
    param_ = param;
    line_ = wirelink::LineTypeFor(param_.Type);
    const bool numbered = line_ != nullptr && line_->framing.answers != nullptr;
    if (!memory_ || memory_->owed.Numbered() != numbered) {
        LeaveLine();
        memory_ = std::make_unique<wirelink::LineMemory>(numbered);
    }
    if (!answerTimes_) answerTimes_ = std::make_unique<wirelink::AnswerTimes>();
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

int CModbusR::OpenModbusR() { return Open(true); }

int CModbusR::Open(bool clearAbandon) {
    if (open_) return kAlreadyOpen;
    // A link moved from gets what it gave away. One that kept it writes
    // nothing of its settings: a window may be reading them meanwhile
    // (GetIndentityStr) while the link's own thread opens it again.
    if (!memory_ || !answerTimes_) TakeParam(param_);
    openError_ = 0;
    if (!line_) {
        if (clearAbandon) abandoned_ = false;
        return kOpened;  // nothing to open for another link type
    }
    // A plant of many lines leaves the last descriptors of the limit to the
    // program's windows (platform/open_files.h): the wake descriptor and the
    // line must both lie below them.
    if (!HoldWakeFd()) {
        openError_ = errno;
        return line_->openFailure;
    }
    if (!platform::NextLeavesReserve()) {
        openError_ = EMFILE;
        ReleaseWakeFd();
        return line_->openFailure;
    }
    if (clearAbandon) WaitAgain();
    errno = 0;
    transport_ = line_->open(param_, wakeFd_);
    if (!transport_) {
        openError_ = errno;
        ReleaseWakeFd();
        return line_->openFailure;
    }
    Opened();
    return kOpened;
}

int CModbusR::ReopenModbusR() { return Reopen(true); }

int CModbusR::ReopenUnlessAbandoned() {
    {
        const std::lock_guard lock(wakeMutex_);
        if (abandoned_) return 0;
    }
    // An abandon from now on lands on the line opened again.
    return Reopen(false);
}

int CModbusR::Reopen(bool clearAbandon) {
    if (!open_ || !transport_ || !line_) {
        CloseModbusR();
        return Open(clearAbandon);
    }
    open_ = 0;
    openError_ = 0;
    if (clearAbandon) WaitAgain();
    // The old line is let go first (an instrument may take one connection
    // only) and closed only once the new one takes its number, so the
    // descriptor stays the line's throughout, and no reserve is asked of the
    // limit.
    std::unique_ptr<wirelink::Transport> old = std::move(transport_);
    old->LetGo();
    errno = 0;
    transport_ = line_->open(param_, wakeFd_);
    if (!transport_ && platform::OutOfDescriptors(errno)) {
        // Not even a moment's second descriptor: the old number is given up
        // for the new line.
        old.reset();
        errno = 0;
        transport_ = line_->open(param_, wakeFd_);
    }
    if (!transport_) {
        openError_ = errno;
        old.reset();
        ReleaseWakeFd();
        LeaveLine();
        return line_->openFailure;
    }
    // Refused, the new line keeps a number of its own.
    if (old) transport_->TakeNumberOf(*old);
    Opened();
    return kOpened;
}

bool CModbusR::HoldWakeFd() {
    const std::lock_guard lock(wakeMutex_);
    if (wakeFd_ < 0) wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return wakeFd_ >= 0;
}

void CModbusR::ReleaseWakeFd() {
    const std::lock_guard lock(wakeMutex_);
    if (wakeFd_ >= 0) close(wakeFd_);
    wakeFd_ = -1;
}

int CModbusR::TakeWakeFd() {
    const std::lock_guard lock(wakeMutex_);
    return std::exchange(wakeFd_, -1);
}

void CModbusR::WaitAgain() {
    abandoned_ = false;
    uint64_t abandoned = 0;
    if (wakeFd_ >= 0) (void)!read(wakeFd_, &abandoned, sizeof abandoned);
}

void CModbusR::Opened() {
    transport_->SetWakeFd(wakeFd_);
    RecallLine();
    memory_->owed.NewHolding();
    open_ = 1;
}

void CModbusR::RecallLine() {
    // No answer of an earlier connection comes on a new one; an instrument on
    // a serial line still gives the answers it owes, whichever link asked.
    if (memory_->owed.Numbered()) {
        memory_->owed.Clear();
        return;
    }
    const uint64_t key = transport_->LineKey();
    if (key == memoryKey_) return;
    LeaveLine();
    memory_ = wirelink::RecallSerialLine(key);
    memoryKey_ = key;
}

void CModbusR::LeaveLine() {
    if (memoryKey_ == 0) return;
    wirelink::LeaveSerialLine(memoryKey_, std::move(memory_));
    memory_ = std::make_unique<wirelink::LineMemory>(false);
    memoryKey_ = 0;
}

wirelink::OwedTries& CModbusR::Owed() { return memory_->owed; }

int CModbusR::LastOpenError() const { return openError_; }

int CModbusR::IsOpen() const { return open_; }

int CModbusR::CloseModbusR() {
    const bool had = transport_ != nullptr;
    open_ = 0;
    transport_.reset();
    ReleaseWakeFd();
    LeaveLine();
    if (!line_) return 0;
    return had ? 1 : line_->closeWithoutLine;
}

int CModbusR::WriteComm(const uint8_t* frame, int len) { return WriteComm(frame, len, ReplyLength::ByFunction()); }

int CModbusR::WriteComm(const uint8_t* frame, int len, ReplyLength reply) {
    lastStepEnd_ = StepEnd::kInStep;
    lastReplySilent_ = false;
    if (!line_) return 0;
    if (!transport_) return line_->writeWithoutLine;
    // An abandoned link asks the instrument nothing more.
    if (abandoned_.load(std::memory_order_relaxed)) return -1;
    const wirelink::Framing& framing = line_->framing;
    if (!frame || len < 1 || len > framing.maxRequest || !reply.Valid(framing.maxReplyFrame)) return -1;
    wirelink::OwedTries& owed = Owed();
    // Bytes still waiting on a serial line are taken in first, also where
    // nothing is owed: an answer nobody was owed is counted, never taken for
    // this request's. (A TCP reply that names another request is passed over
    // as it comes.)
    if (!owed.Numbered() && !BringInStep(frame, len, reply)) return -1;
    framing.wrap(transaction_, frame, static_cast<size_t>(len), wire_);
    // Read before the send: a thread set aside between the two must not
    // make the instrument's reply seem faster than it was.
    sentAt_ = std::chrono::steady_clock::now();
    const bool sent = transport_->Send(wire_.data(), wire_.size());
    // Bytes that went out may be answered: a failed send is owed all the same.
    owed.Sent(frame, static_cast<size_t>(len), reply, transaction_, sentAt_);
    const int result = sent ? static_cast<int>(wire_.size()) : -1;
    wirelink::ReportTraffic(wirelink::TrafficDirection::kSent, wire_, framing, result, this);
    return result;
}

CModbusR::StepEnd CModbusR::LastStepEnd() const { return lastStepEnd_; }

wirelink::LineBook CModbusR::Book() {
    return {*transport_, line_->framing, memory_->owed, memory_->known, *answerTimes_, replySilenceMs_, wire_, this};
}

wirelink::StepTries CModbusR::InStepTries(int tries) const {
    if (tryLimits_.tries > 0) tries = std::min(tries, tryLimits_.tries);
    return {tries, tryLimits_.silenceEnds, ReplyTimeoutMs()};
}

bool CModbusR::BringInStep(const uint8_t* frame, int len, ReplyLength reply) {
    wirelink::LineBook book = Book();
    // One try that gets no answer ends it: each call is one of its caller's tries.
    const wirelink::StepResult step =
        wirelink::BringInStep(book, frame, static_cast<size_t>(len), reply, InStepTries(1));
    lastStepEnd_ = step.end;
    lastReplySilent_ = step.silent;
    return lastStepEnd_ == StepEnd::kInStep;
}

void CModbusR::SetInStepRequest(const uint8_t* frame, int len, ReplyLength reply) {
    // A link moved from knows no line.
    if (frame != nullptr && len >= 2 && line_ != nullptr && memory_ != nullptr && len <= line_->framing.maxRequest &&
        reply.Valid(line_->framing.maxReplyFrame))
        memory_->known.Name(frame, static_cast<size_t>(len), reply);
}

CModbusR::StepEnd CModbusR::ConfirmInStep() {
    lastStepEnd_ = StepEnd::kFailed;
    if (!line_ || !transport_ || abandoned_.load()) return lastStepEnd_;
    if (Owed().Numbered()) return lastStepEnd_ = StepEnd::kInStep;
    // As many tries as a request of the request layer takes.
    constexpr int kTries = 3;
    wirelink::LineBook book = Book();
    const auto address = static_cast<uint8_t>(_nDevAddr & 0xFF);
    return lastStepEnd_ = wirelink::ConfirmInStep(book, address, InStepTries(kTries)).end;
}

uint64_t CModbusR::StrayAnswers() const { return memory_ ? memory_->owed.Strays() : 0; }

uint64_t CModbusR::ForeignAnswers() const { return memory_ ? memory_->owed.Foreign() : 0; }

uint64_t CModbusR::LateAnswers(int address) const {
    return memory_ ? memory_->owed.LateAnswers(static_cast<uint8_t>(address & 0xFF)) : 0;
}

bool CModbusR::EarlierAnswersDue() const {
    return memory_ && !memory_->owed.Numbered() &&
           memory_->owed.EarlierHoldingMayAnswer(static_cast<uint8_t>(_nDevAddr & 0xFF), ReplyTimeoutMs(),
                                                 std::chrono::steady_clock::now());
}

int CModbusR::ReadComm(uint8_t* buf, int capacity) { return ReadComm(buf, capacity, ReplyLength::ByFunction()); }

int CModbusR::ReadComm(uint8_t* buf, int capacity, ReplyLength rule) {
    lastReplySilent_ = true;
    if (!line_) return 0;
    const wirelink::Framing& framing = line_->framing;
    if (!buf || capacity < 0 || !rule.Valid(framing.maxReplyFrame)) return 0;
    if (!transport_) return framing.noReply;
    wirelink::OwedTries& owed = Owed();
    owed.LastReadWith(rule);
    wirelink::LineBook book = Book();
    wirelink::AskedReplyRouter router(book, owed.LastAsked(), rule, transaction_, sentAt_);
    // An owner that shares the line lets no late answer make a reply's wait longer.
    wirelink::FrameRead read{};
    const int result =
        wirelink::ReadReply(*transport_, framing, rule, transaction_, {replySilenceMs_, ReplyTimeoutMs()}, wire_, buf,
                            capacity, &router, !tryLimits_.silenceEnds, &read);
    // Silent: nothing of this request's own reply came.
    lastReplySilent_ = wire_.empty();
    // Part of a frame that silence cut: the line's loss of step.
    if (read.end == wirelink::FrameRead::kNoMore && read.got > 0) owed.Garbled();
    // A serial read hands back a raw count of 1 or 2 as well: no reply whole.
    constexpr int kShortestFrame = 3;
    if (result >= kShortestFrame) {
        const auto length = static_cast<size_t>(result);
        const bool ownAnswer = !owed.Numbered() && owed.WhoseAnswer(buf, length) == wirelink::OwedTries::Whose::kLast;
        if (const auto answer = owed.Answered(buf, length, transaction_)) {
            answerTimes_->Took(answer->address, answer->sent, std::chrono::steady_clock::now());
            // An instrument that answered a read answers a shorter one of it.
            if (ownAnswer && buf[1] == owed.LastAsked()[1])
                memory_->known.Answered(owed.LastAsked(), owed.LastLength());
        }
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

int CModbusR::TakeSlowestReplyMs() {
    return answerTimes_ ? answerTimes_->TakeSlowest(static_cast<uint8_t>(_nDevAddr & 0xFF)) : -1;
}

bool CModbusR::WaitsAbandoned() const { return abandoned_.load(); }

void CModbusR::AbandonWaits() {
    abandoned_ = true;
    const uint64_t one = 1;
    // The thread that uses the link may be closing it meanwhile.
    const std::lock_guard lock(wakeMutex_);
    if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

void CModbusR::SetTrafficObserver(std::shared_ptr<wirelink::TrafficObserver> observer) {
    wirelink::InstallTrafficObserver(std::move(observer));
}

std::string CModbusR::GetModulePath() { return platform::ProgramFolder(); }
