#include "line_sync.h"

#include <chrono>
#include <functional>
#include <optional>

#include "answer_form.h"
#include "traffic.h"

namespace wirelink {

namespace {

constexpr uint8_t kFunctionBits = 0x7F;
// The requests an exchange may ask beyond its tries when they are answered:
// the one that confirms the first answer where the address's debts were not
// known, and one more.
constexpr int kAnsweredPicks = 2;

const uint8_t* FrameIn(const Framing& framing, const uint8_t* wire) { return wire + framing.headerSize; }

size_t FrameLength(const Framing& framing, size_t wireLength) {
    return wireLength - framing.headerSize - framing.checkSize;
}

void ReportPassedOver(LineBook& book, const uint8_t* wire, size_t length) {
    ReportTraffic(TrafficDirection::kReceived, wire, length, book.framing, 0, book.link);
}

// Of the ways a frame may end, the one by which the bytes that came are whole
// and pass their check; else the one that needs the fewest bytes more; else
// one that only a silence ends. A late answer of another form than the reply
// read meanwhile is read whole so, not run into the frame after it.
ReplyLength ChooseRule(const Framing& framing, const uint8_t* data, size_t got, const OwedTries::Rules& rules) {
    if (rules.count == 0) return ReplyLength::ByFunction();
    if (rules.count == 1) return rules.rule[0];
    const ReplyLength* fewest = nullptr;
    size_t fewestLength = 0;
    const ReplyLength* untilSilence = nullptr;
    for (size_t i = 0; i < rules.count; ++i) {
        const ReplyLength& rule = rules.rule[i];
        const ReplyProgress where = framing.progress(data, got, rule);
        switch (where.state) {
            case ReplyProgress::kComplete:
                if (where.length <= got) {
                    if (framing.intact(data, where.length)) return rule;
                    break;
                }
                [[fallthrough]];
            case ReplyProgress::kNeedMore:
                if (fewest == nullptr || where.length < fewestLength) {
                    fewest = &rule;
                    fewestLength = where.length;
                }
                break;
            case ReplyProgress::kUntilSilence: untilSilence = &rule; break;
            case ReplyProgress::kOutOfStep: break;
        }
    }
    if (fewest != nullptr) return *fewest;
    if (untilSilence != nullptr) return *untilSilence;
    return rules.rule[0];
}

// How a frame that came from an owed try's address ends: by `own` (the
// reader's rule for its reply, when the frame may be it) or by a rule an owed
// try of its function stated. Another frame whose end only a silence tells
// (an answer nobody here stated the form of) ends where what came first
// passes its check: answers written back to back are each read whole.
ReplyLength RuleOfFrame(LineBook& book, const uint8_t* data, size_t got, const ReplyLength* own) {
    const Framing& framing = book.framing;
    // A TCP header tells the length itself.
    if (framing.answers != nullptr) return own != nullptr ? *own : ReplyLength::ByFunction();
    const uint8_t* frame = FrameIn(framing, data);
    OwedTries::Rules rules;
    if (own != nullptr) rules.Add(*own);
    const OwedTries::Rules owed = book.owed.RulesFor(frame[0], frame[1]);
    for (size_t i = 0; i < owed.count; ++i) rules.Add(owed.rule[i]);
    const ReplyLength rule = ChooseRule(framing, data, got, rules);
    if (own != nullptr || framing.progress(data, got, rule).state != ReplyProgress::kUntilSilence) return rule;
    constexpr size_t kShortestWhole = 5;  // address, function, one byte, check
    for (size_t end = kShortestWhole; end <= got; ++end)
        if (framing.intact(data, end)) return ReplyLength::Fixed(static_cast<int>(end - framing.checkSize));
    return rule;
}

// Counts what arrives at the line, and takes a frame that answers a request
// that brings the line in step at `address`, or that answers nothing asked
// there (the reading then ends, for the exchange to see where it stands):
// what the exchange with the instrument at `address` heard.
class CountingRouter final : public ReplyRouter {
public:
    CountingRouter(LineBook& book, uint8_t address) : book_(book), address_(address) {}
    ReplyLength RuleFor(const uint8_t* data, size_t got) override { return RuleOfFrame(book_, data, got, nullptr); }
    Verdict Judge(const uint8_t* frame, size_t length) override {
        if (!book_.framing.intact(frame, length)) {
            Garbled(frame, length);
            return kPassOver;
        }
        ++heard_;
        const uint8_t* own = FrameIn(book_.framing, frame);
        const auto answer = CountOwedAnswer(book_, frame, length, tryStart_);
        ReportPassedOver(book_, frame, length);
        if (own[0] == address_) {
            // One nobody asked for where what the instrument owes is known
            // is an answer that went wrong, likely the try's own: the try
            // ends. Answers to requests a link that held the line before
            // sent, and another program's, tell of an instrument still
            // working through earlier requests; late answers to this link's
            // tell only of a slow one.
            if (!answer && book_.owed.StandingOf(address_) == OwedTries::Standing::kKnown) {
                ++garbled_;
                tryFailed_ = true;
                return kTake;
            }
            if (!answer || (answer->earlierHolding && !answer->inStep)) ++others_;
        }
        if (!answer || !answer->inStep || answer->address != address_) return kPassOver;
        ++picksAnswered_;
        tryAnswered_ = tryAnswered_ || answer->sent >= tryStart_;
        return kTake;
    }
    // What was read of a frame that failed its check or was cut.
    void Garbled(const uint8_t* bytes, size_t length) {
        ++heard_;
        ++garbled_;
        book_.owed.Garbled();
        ReportPassedOver(book_, bytes, length);
    }
    // A try went out at `at`: answers to tries sent before it came late.
    void Trying(Clock::time_point at) {
        tryStart_ = at;
        tryAnswered_ = false;
        tryFailed_ = false;
    }
    // Whether the request of the try under way was answered, or answered
    // wrong.
    bool TryAnswered() const { return tryAnswered_; }
    bool TryFailed() const { return tryFailed_; }
    // Frames, whole or not, that came.
    int Heard() const { return heard_; }
    // Answers to requests that bring the line in step at the address.
    int PicksAnswered() const { return picksAnswered_; }
    // Why the exchange did not bring the line in step.
    StepEnd Verdict(bool answersMayCome) const {
        if (others_ > 0 || answersMayCome) return StepEnd::kAnswersDue;
        return garbled_ > 0 && garbled_ == heard_ ? StepEnd::kGarbled : StepEnd::kNoAnswer;
    }

private:
    LineBook& book_;
    uint8_t address_;
    Clock::time_point tryStart_ = Clock::now();
    bool tryAnswered_ = false;
    bool tryFailed_ = false;
    int heard_ = 0;
    int garbled_ = 0;  // frames that failed their check or were cut, and malformed answers
    int others_ = 0;
    int picksAnswered_ = 0;
};

enum class Waited { kAnswered, kQuiet, kFailed };

// Reads what comes within the try's wait until the router takes a frame.
Waited ReadTry(LineBook& book, CountingRouter& router, TryWait& wait) {
    for (;;) {
        const FrameRead read =
            ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, wait, book.arrived, &router);
        switch (read.end) {
            case FrameRead::kTaken: return Waited::kAnswered;
            case FrameRead::kFailed: return Waited::kFailed;
            case FrameRead::kOutOfStep:
                router.Garbled(book.arrived.data(), read.got);
                if (MsLeft(wait.deadline) > 0) continue;
                return Waited::kQuiet;
            case FrameRead::kNoMore:
                if (read.got > 0) router.Garbled(book.arrived.data(), read.got);
                return Waited::kQuiet;
        }
    }
}

// What the line holds now, counted (a frame under way read to its end, or
// passed over where silence cut it). False when the line failed.
bool TakeInWaiting(LineBook& book) {
    // No request is owed at the broadcast address: every frame is passed over.
    CountingRouter router(book, 0);
    TryWait wait = TryWait::From(Clock::now(), 0, 0, book.silenceMs);
    return ReadTry(book, router, wait) != Waited::kFailed;
}

// Sends the request that brings the line in step at `at`, owed as one.
bool SendInStep(LineBook& book, const InStepRequest& request, Clock::time_point at) {
    int unnumbered = 0;
    std::vector<uint8_t> wire;
    book.framing.wrap(unnumbered, request.frame.data(), request.frame.size(), wire);
    const bool sent = book.line.Send(wire.data(), wire.size());
    ReportTraffic(TrafficDirection::kSent, wire, book.framing, sent ? static_cast<int>(wire.size()) : -1, book.link);
    // Bytes that went out may be answered: a failed send is owed all the same.
    book.owed.Sent(request.frame.data(), request.frame.size(), request.rule, -1, at,
                   request.named ? OwedTries::Purpose::kNamed : OwedTries::Purpose::kInStep);
    return sent;
}

// Asks the instrument at `address` requests whose answers no owed try (nor
// `asked`'s) could give until `done` holds: each waits by the line's one rule
// of waiting; one that got no answer is a try spent.
StepResult Exchange(LineBook& book, uint8_t address, const AskedRequest* asked, StepTries tries,
                    const std::function<bool(const CountingRouter&)>& done) {
    CountingRouter router(book, address);
    bool silent = false;
    for (int unanswered = 0, sends = 0; unanswered < tries.tries && sends < tries.tries + kAnsweredPicks; ++sends) {
        const InStepRequest request = book.known.Next(address, book.owed, asked);
        const auto at = Clock::now();
        if (!SendInStep(book, request, at)) return {StepEnd::kFailed, false};
        router.Trying(at);
        const int heardBefore = router.Heard();
        TryWait wait = TryWait::From(at, tries.waitMs, tries.silenceEnds ? 0 : kMostWaitsAgain, book.silenceMs);
        // Each answer to a request that brings the line in step may be the
        // one that does; once the try's own came, the next is asked at once
        // where more is to be asked (the address's debts were not known),
        // and no try was spent.
        Waited waited;
        while ((waited = ReadTry(book, router, wait)) == Waited::kAnswered) {
            if (done(router)) return {StepEnd::kInStep, false};
            if (router.TryAnswered() || router.TryFailed()) break;
        }
        if (waited == Waited::kFailed) return {StepEnd::kFailed, false};
        if (router.TryAnswered()) continue;
        silent = router.Heard() == heardBefore;
        // Its try got no answer: shown as any request's that got none.
        if (silent) ReportTraffic(TrafficDirection::kReceived, nullptr, 0, book.framing, 0, book.link);
        book.owed.InStepUnanswered(address);
        ++unanswered;
        if (tries.silenceEnds && silent) break;
    }
    // Answers to requests a link that held the line before sent just before
    // may still come: an instrument that answered none may be working
    // through them.
    return {router.Verdict(book.owed.EarlierHoldingMayAnswer(address, tries.waitMs, Clock::now())), silent};
}

}  // namespace

std::optional<OwedTries::Answer> CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length,
                                                 Clock::time_point tryStart) {
    const Framing& framing = book.framing;
    if (length < framing.headerSize + 2 + framing.checkSize) return std::nullopt;
    const int transaction = framing.headerSize >= 2 ? frame[0] << 8 | frame[1] : -1;
    const uint8_t* own = FrameIn(framing, frame);
    const size_t ownLength = FrameLength(framing, length);
    const auto answer = book.owed.Answered(own, ownLength, transaction);
    if (!answer) return std::nullopt;
    book.times.Took(answer->address, answer->sent, Clock::now());
    if (answer->otherForm) book.known.AnsweredInForm(own, ownLength);
    if (answer->sent < tryStart) book.owed.CameLate(answer->address);
    if (answer->inStep) book.known.PickAnswered(own, ownLength);
    return answer;
}

ReplyLength AskedReplyRouter::RuleFor(const uint8_t* data, size_t got) {
    const uint8_t* frame = FrameIn(book_.framing, data);
    const bool mayBeReply = frame[0] == address_ && (frame[1] & kFunctionBits) == function_;
    return RuleOfFrame(book_, data, got, mayBeReply ? &rule_ : nullptr);
}

ReplyRouter::Verdict AskedReplyRouter::Judge(const uint8_t* frame, size_t length) {
    const Framing& framing = book_.framing;
    // A frame that fails its check answers nothing: the reply is judged bad.
    if (!framing.intact(frame, length)) {
        book_.owed.Garbled();
        return kTake;
    }
    if (framing.answers != nullptr) {
        if (framing.answers(frame, length, transaction_)) return kTake;
    } else {
        // A frame no owed try could give is handed on: its caller refuses
        // another address, function or form.
        if (book_.owed.WhoseAnswer(FrameIn(framing, frame), FrameLength(framing, length)) != OwedTries::Whose::kEarlier)
            return kTake;
    }
    CountOwedAnswer(book_, frame, length, sent_);
    ReportPassedOver(book_, frame, length);
    return kPassOver;
}

StepResult BringInStep(LineBook& book, const uint8_t* frame, size_t len, ReplyLength rule, StepTries tries) {
    if (!TakeInWaiting(book)) return {StepEnd::kFailed, false};
    const auto inStep = [&] { return !book.owed.InTheWay(frame, len, rule); };
    if (inStep()) return {StepEnd::kInStep, false};
    const AskedRequest asked{frame, len, rule};
    // Until an answer that tells itself apart came, even where the tries in
    // the way were answered before it: its own answer, still to come, would
    // stand before the request's.
    return Exchange(book, frame[0], &asked, tries,
                    [&](const CountingRouter& router) { return router.PicksAnswered() > 0 && inStep(); });
}

StepResult ConfirmInStep(LineBook& book, uint8_t address, StepTries tries) {
    if (!TakeInWaiting(book)) return {StepEnd::kFailed, false};
    // Its own answer settles every try before it; tries sent after it may
    // still be owed only where they too bring the line in step.
    return Exchange(book, address, nullptr, tries, [&](const CountingRouter& router) {
        return router.PicksAnswered() > 0 && !book.owed.OwesBesidesInStep(address) &&
               book.owed.StandingOf(address) == OwedTries::Standing::kKnown;
    });
}

}  // namespace wirelink
