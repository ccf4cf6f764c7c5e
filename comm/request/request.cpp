#include "request/request.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "modbus_r.h"

namespace request {
namespace {

constexpr uint8_t kExceptionBit = 0x80;
constexpr int kEchoEnd = 6;  // address, function, first register, count

bool Satisfies(const uint8_t* reply, int length, ReplyRule rule) {
    switch (rule.kind) {
        case ReplyRule::kByteCount:
            return rule.length >= 0 && rule.countAt >= 2 && length > rule.countAt &&
                   reply[rule.countAt] == rule.length && length >= rule.countAt + 1 + rule.length;
        case ReplyRule::kFixedLength: return length == rule.length;
        case ReplyRule::kAtLeast: return length >= rule.length;
        case ReplyRule::kZeroStatus: return length >= 3 && reply[2] == 0;
        case ReplyRule::kEcho: return length == rule.length && length >= kEchoEnd;
    }
    return false;
}

// What a reply that is no exception reply means for the request: kNone when
// it counts.
Failure::Kind Judge(const uint8_t* reply, int length, const uint8_t* frame, ReplyRule rule) {
    if (reply[0] != frame[0] || reply[1] != frame[1] || !Satisfies(reply, length, rule)) return Failure::kMalformed;
    // The echo of an earlier frame or try looks the same but for its registers.
    if (rule.kind == ReplyRule::kEcho && !std::equal(reply + 2, reply + kEchoEnd, frame + 2))
        return Failure::kWrongEcho;
    if (rule.accepts != nullptr && !rule.accepts(reply, length)) return Failure::kMalformed;
    return Failure::kNone;
}

// Where the link can tell that a reply which satisfies the rule is complete,
// so that it need not wait for the line to fall silent.
CModbusR::ReplyLength LinkReplyLength(ReplyRule rule) {
    switch (rule.kind) {
        case ReplyRule::kByteCount:
            // A count one byte cannot carry is no count the link can look for.
            return CModbusR::ReplyLength::CountAt(rule.countAt, rule.countAt + 1,
                                                  rule.length >= 0 && rule.length <= 0xFF ? rule.length : -1);
        case ReplyRule::kFixedLength:
        case ReplyRule::kEcho: return CModbusR::ReplyLength::Fixed(rule.length);
        case ReplyRule::kAtLeast:
        case ReplyRule::kZeroStatus: break;
    }
    return CModbusR::ReplyLength::ByFunction();
}

// What a try met, kept with the code of an exception an earlier try met; 0.
int Met(Failure& failure, Failure::Kind kind) {
    failure.kind = kind;
    return 0;
}

}  // namespace

uint8_t FrameAddress(const CModbusR& link) { return static_cast<uint8_t>(link.GetDevAddr() & 0xFF); }

bool LinkUsable(const CModbusR* link) { return link != nullptr && link->IsOpen() != 0; }

bool LinkStopped(const CModbusR* link) { return link != nullptr && link->WaitsAbandoned(); }

int Request(CModbusR* link, const uint8_t* frame, int len, uint8_t* reply, int capacity, ReplyRule rule,
            RequestOptions options) {
    Failure unused;
    Failure& failure = options.failure != nullptr ? *options.failure : unused;
    failure = {};
    if (!LinkUsable(link)) return Fail(&failure, Failure::kLinkClosed);
    if (frame == nullptr || len < 2 || reply == nullptr || capacity <= 0 || options.tries <= 0 ||
        (rule.kind == ReplyRule::kEcho && len < kEchoEnd))
        return Fail(&failure, Failure::kInvalidRequest);
    uint8_t buffer[kReplyBufferSize];
    // The link's owner may allow fewer tries than the request asks.
    const CModbusR::TryLimits limits = link->GetTryLimits();
    const int tries = limits.tries > 0 ? std::min(options.tries, limits.tries) : options.tries;
    // A stop asked meanwhile outweighs what the try met.
    const auto stopped = [&] { return Cancelled(options.cancel) || LinkStopped(link); };
    // Answers of the instrument that come late, while this request waits or
    // between its tries, tell that it answers, later than it is waited for.
    const uint64_t lateBefore = link->LateAnswers(frame[0]);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (stopped()) return Met(failure, Failure::kCancelled);
        const CModbusR::ReplyLength replyLength = LinkReplyLength(rule);
        const int sent = link->WriteComm(frame, len, replyLength);
        if (sent <= 0) {
            const CModbusR::StepEnd step = link->LastStepEnd();
            if (step == CModbusR::StepEnd::kInStep || step == CModbusR::StepEnd::kFailed) {
                failure.kind = Failure::kNotSent;
                continue;
            }
            // The try was spent bringing the line in step.
            failure.kind = FailureOf(step);
            failure.tryUnanswered = true;
            if (limits.silenceEnds && link->LastReplySilent()) break;
            continue;
        }
        if (options.pauseBeforeReply.count() > 0) std::this_thread::sleep_for(options.pauseBeforeReply);
        const int received = link->ReadComm(buffer, sizeof buffer, replyLength);
        const bool silent = link->LastReplySilent();
        failure.kind = silent ? Failure::kNoReply : Failure::kMalformed;
        failure.tryUnanswered = failure.tryUnanswered || silent;
        if (limits.silenceEnds && silent) break;
        // Every reply holds at least address, function and one byte more; the
        // link hands back shorter counts raw, without touching the buffer.
        if (received < 3) continue;
        if (buffer[0] == frame[0] && buffer[1] == (frame[1] | kExceptionBit)) {
            failure.kind = Failure::kException;
            failure.exceptionCode = buffer[2];
            continue;
        }
        if (const Failure::Kind judged = Judge(buffer, received, frame, rule); judged != Failure::kNone) {
            failure.kind = judged;
            continue;
        }
        failure.kind = Failure::kNone;
        const int copied = std::min(received, capacity);
        std::memcpy(reply, buffer, static_cast<size_t>(copied));
        return copied;
    }
    if (stopped()) failure.kind = Failure::kCancelled;
    if (failure.kind == Failure::kNoReply) {
        // Its answer may only be behind answers the instrument still gives to
        // an earlier transfer's requests: say so, not that it does not answer.
        if (link->EarlierAnswersDue()) {
            failure.kind = Failure::kOutOfStep;
        } else if (link->LateAnswers(frame[0]) != lateBefore) {
            failure.kind = Failure::kLate;
            failure.waitMs = link->ReplyTimeoutMs();
        }
    }
    return 0;
}

void NameInStepRequest(CModbusR* link, const uint8_t* frame, int len, ReplyRule rule) {
    if (link != nullptr) link->SetInStepRequest(frame, len, LinkReplyLength(rule));
}

Failure::Kind FailureOf(wirelink::StepEnd end) {
    switch (end) {
        case CModbusR::StepEnd::kInStep: return Failure::kNone;
        case CModbusR::StepEnd::kNoAnswer: return Failure::kNoReply;
        case CModbusR::StepEnd::kAnswersDue: return Failure::kOutOfStep;
        case CModbusR::StepEnd::kGarbled: return Failure::kMalformed;
        case CModbusR::StepEnd::kFailed: break;
    }
    return Failure::kNotSent;
}

InStepWatch::InStepWatch(CModbusR* link)
    : link_(link),
      strays_(link != nullptr ? link->StrayAnswers() : 0),
      foreign_(link != nullptr ? link->ForeignAnswers() : 0) {}

bool InStepWatch::StrayCame() const { return link_ != nullptr && link_->StrayAnswers() != strays_; }

bool InStepWatch::ForeignCame() const { return link_ != nullptr && link_->ForeignAnswers() != foreign_; }

Failure::Kind InStepWatch::Confirm() {
    if (!LinkUsable(link_)) return Failure::kLinkClosed;
    const Failure::Kind inStep = FailureOf(link_->ConfirmInStep());
    if (LinkStopped(link_)) return Failure::kCancelled;
    if (StrayCame()) return Failure::kOutOfStep;
    return inStep;
}

}  // namespace request
