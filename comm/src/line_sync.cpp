#include "line_sync.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "answer_form.h"
#include "traffic.h"

namespace wirelink {

namespace {

constexpr uint8_t kFunctionBits = 0x7F;
// The most frames one try of an exchange waits through: more than a line
// counts owed at one address.
constexpr int kMostFramesATry = 4 * static_cast<int>(OwedTries::kMostFramesAt);
// Where another program's requests may still be owed answers, they may come
// up to five waits late: so many tries and one more wait for them, unless the
// link's owner ends its requests at a silence.
constexpr int kTriesWhereOthersMayOwe = 6;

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

// Counts and passes over what arrives, noting what came; with `endsEachFrame`
// a reading ends with every frame, so that its wait can start again.
class CountingRouter final : public ReplyRouter {
public:
    CountingRouter(LineBook& book, bool endsEachFrame, uint8_t address = 0)
        : book_(book), endsEachFrame_(endsEachFrame), address_(address) {}
    ReplyLength RuleFor(const uint8_t* data, size_t got) override { return RuleOfFrame(book_, data, got, nullptr); }
    Verdict Judge(const uint8_t* frame, size_t length) override {
        ++heard_;
        lastInOtherForm_.clear();
        if (!book_.framing.intact(frame, length)) {
            book_.owed.Garbled();
            ++others_;
        } else {
            const uint8_t* own = FrameIn(book_.framing, frame);
            const size_t ownLength = FrameLength(book_.framing, length);
            const auto answer = CountOwedAnswer(book_, frame, length);
            if (answer && answer->inStep && answer->address == address_) inStepAnswered_ = true;
            // Answers to requests a link that held the line before sent, and
            // any nobody here owed, tell of an instrument still working
            // through earlier requests; answers to this link's tell only of a
            // slow one.
            if (!answer || (answer->earlierHolding && !answer->inStep)) ++others_;
            // The function of the named request asked to bring the line in
            // step, in a form nobody stated for it, that no owed try could
            // give: where the address owes nothing unknown, the request's own
            // answer (OwedTries::Answered); where it may owe another program's,
            // one of theirs or its own.
            if (askingNamed_ && !answer && own[0] == address_ && own[1] == askingForm_.function &&
                !askingForm_.CouldBe(own, ownLength))
                lastInOtherForm_.assign(own, own + ownLength);
        }
        ReportPassedOver(book_, frame, length);
        return endsEachFrame_ ? kTake : kPassOver;
    }
    // The request that brings the line in step was asked.
    void Asking(const InStepRequest& request) {
        askingNamed_ = request.named;
        askingForm_ = AnswerForm::Of(request.frame.data(), request.frame.size(), request.rule);
    }
    void HeardPart() {
        ++heard_;
        ++others_;
        lastInOtherForm_.clear();
    }
    // Frames, and parts of frames, that came.
    int Heard() const { return heard_; }
    // Frames that came that answered no request this link sent.
    int Others() const { return others_; }
    bool InStepAnswered() const { return inStepAnswered_; }
    // Where the last frame that came was the named request's function in a
    // form nobody stated, passed over as another program's: that frame.
    const std::vector<uint8_t>& LastInOtherForm() const { return lastInOtherForm_; }

private:
    LineBook& book_;
    bool endsEachFrame_;
    uint8_t address_;
    bool askingNamed_ = false;
    AnswerForm askingForm_;
    int heard_ = 0;
    int others_ = 0;
    bool inStepAnswered_ = false;
    std::vector<uint8_t> lastInOtherForm_;
};

// What the line holds now, counted; the rest of a frame under way is waited
// for as long as a pause inside a reply lasts, and dropped when it does not
// come. What arrives meanwhile stays for the next reading. False when the
// line failed.
bool TakeInWaiting(LineBook& book) {
    CountingRouter router(book, false);
    FrameRead read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, Clock::now(), book.silenceMs,
                               book.arrived, &router);
    if (read.end == FrameRead::kNoMore && read.got > 0) {
        read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1,
                         Clock::now() + std::chrono::milliseconds(book.silenceMs), book.silenceMs, book.arrived,
                         &router, read.got);
    }
    if (read.end == FrameRead::kFailed) return false;
    if (read.end == FrameRead::kNoMore && read.got > 0) {
        ReportPassedOver(book, book.arrived.data(), read.got);
        book.line.DiscardInput();
    }
    return true;
}

// Sends the request that brings the line in step, owed as one.
bool SendInStep(LineBook& book, const InStepRequest& request) {
    int unnumbered = 0;
    std::vector<uint8_t> wire;
    book.framing.wrap(unnumbered, request.frame.data(), request.frame.size(), wire);
    const auto at = Clock::now();
    const bool sent = book.line.Send(wire.data(), wire.size());
    ReportTraffic(TrafficDirection::kSent, wire, book.framing, sent ? static_cast<int>(wire.size()) : -1, book.link);
    // Bytes that went out may be answered: a failed send is owed all the same.
    book.owed.Sent(request.frame.data(), request.frame.size(), request.rule, -1, at, true);
    return sent;
}

enum class Waited { kDone, kQuiet, kFailed };

// Reads until `done`, or until nothing more comes within waitMs: each frame
// that comes, the instrument still answering, waits again (unless
// `waitsOnce`: then one wait from the start); so does a frame still arriving
// when the wait ends.
template <class Done>
Waited ReadWhileAnswering(LineBook& book, CountingRouter& router, int waitMs, bool waitsOnce, const Done& done) {
    const auto wait = std::chrono::milliseconds(waitMs);
    auto deadline = Clock::now() + wait;
    size_t resumeAt = 0;
    for (int frames = 0; frames < kMostFramesATry;) {
        const FrameRead read = ReadFrame(book.line, book.framing, ReplyLength::ByFunction(), -1, deadline,
                                         book.silenceMs, book.arrived, &router, resumeAt);
        resumeAt = 0;
        switch (read.end) {
            case FrameRead::kTaken:
                if (done()) return Waited::kDone;
                ++frames;
                if (!waitsOnce) deadline = Clock::now() + wait;
                // The next frame's bytes that came with it.
                if (read.rest > 0) {
                    std::memmove(book.arrived.data(), book.arrived.data() + (read.got - read.rest), read.rest);
                    resumeAt = read.rest;
                }
                continue;
            case FrameRead::kFailed: return Waited::kFailed;
            case FrameRead::kOutOfStep:
                router.HeardPart();
                book.owed.Garbled();
                if (MsLeft(deadline) > 0) continue;
                return Waited::kQuiet;
            case FrameRead::kNoMore:
                if (read.got == 0) return Waited::kQuiet;
                router.HeardPart();
                if (read.where.state != ReplyProgress::kUntilSilence && ++frames < kMostFramesATry) {
                    resumeAt = read.got;
                    deadline = Clock::now() + wait;
                    continue;
                }
                ReportPassedOver(book, book.arrived.data(), read.got);
                return Waited::kQuiet;
        }
    }
    return Waited::kQuiet;
}

// Asks the instrument at `address` a request whose answer no owed try (nor
// `asked`'s) could give until `done`, each try waiting while the instrument
// answers.
template <class Done>
StepEnd Exchange(LineBook& book, uint8_t address, const AskedRequest* asked, StepTries tries, const Done& done) {
    // Answers to requests a link that held the line before sent just before
    // may still come: an instrument that answers none in the exchange may be
    // working through them.
    const auto began = Clock::now();
    const auto latestOwed = book.owed.LatestOwedFromEarlierHolding(address);
    const auto span = std::chrono::milliseconds(static_cast<int64_t>(tries.tries) * tries.waitMs);
    const bool answersMayCome = latestOwed && began - *latestOwed < span;
    if (book.owed.Unknown(address) && !tries.silenceEnds) tries.tries = std::max(tries.tries, kTriesWhereOthersMayOwe);
    CountingRouter router(book, true, address);
    // Chosen once: its tries are one frame, whose every answer settles what
    // was owed before the first.
    const std::optional<InStepRequest> request = book.known.For(address, book.owed, asked);
    if (request) router.Asking(*request);
    for (int t = 0; request && t < tries.tries; ++t) {
        if (!SendInStep(book, *request)) return StepEnd::kFailed;
        const int heardBefore = router.Heard();
        // An owner that ends its requests at a silence shares the line: a try
        // holds it for one wait, however many late answers come meanwhile.
        switch (ReadWhileAnswering(book, router, tries.waitMs, tries.silenceEnds, [&] { return done(router); })) {
            case Waited::kDone: return StepEnd::kInStep;
            case Waited::kFailed: return StepEnd::kFailed;
            case Waited::kQuiet: break;
        }
        const bool silent = router.Heard() == heardBefore;
        // Its try got no answer: shown as any request's that got none.
        if (silent) ReportTraffic(TrafficDirection::kReceived, nullptr, 0, book.framing, 0, book.link);
        if (tries.silenceEnds && silent) break;
    }
    // The instrument's last word was the named request's function in a form
    // nobody stated, which another program's answer could have, and then it
    // was silent: a firmware that answers the request so. It is asked and
    // told apart by that form from now on.
    if (const std::vector<uint8_t>& last = router.LastInOtherForm(); !last.empty()) {
        book.known.AnsweredInForm(last.data(), last.size());
        return StepEnd::kUnexpectedAnswer;
    }
    return router.Others() > 0 || answersMayCome ? StepEnd::kAnswersDue : StepEnd::kNoAnswer;
}

}  // namespace

std::optional<OwedTries::Answer> CountOwedAnswer(LineBook& book, const uint8_t* frame, size_t length) {
    const Framing& framing = book.framing;
    if (length < framing.headerSize + 2 + framing.checkSize) return std::nullopt;
    const int transaction = framing.headerSize >= 2 ? frame[0] << 8 | frame[1] : -1;
    const uint8_t* own = FrameIn(framing, frame);
    const size_t ownLength = FrameLength(framing, length);
    const auto answer = book.owed.Answered(own, ownLength, transaction);
    if (!answer) return std::nullopt;
    book.times.Took(answer->address, answer->sent, Clock::now());
    if (answer->otherForm) book.known.AnsweredInForm(own, ownLength);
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
    CountOwedAnswer(book_, frame, length);
    ReportPassedOver(book_, frame, length);
    return kPassOver;
}

StepEnd BringInStep(LineBook& book, const uint8_t* frame, size_t len, ReplyLength rule, StepTries tries) {
    if (!TakeInWaiting(book)) return StepEnd::kFailed;
    const auto inStep = [&] { return !book.owed.InTheWay(frame, len, rule); };
    if (inStep()) return StepEnd::kInStep;
    const AskedRequest asked{frame, len, rule};
    // Until the answer that tells itself apart came, even where the tries in
    // the way were answered before it: its own answer, still to come, would
    // stand before the request's.
    return Exchange(book, frame[0], &asked, tries,
                    [&](const CountingRouter& router) { return router.InStepAnswered() && inStep(); });
}

StepEnd ConfirmInStep(LineBook& book, uint8_t address, StepTries tries) {
    if (!TakeInWaiting(book)) return StepEnd::kFailed;
    // Its own answer settles every try before it; tries sent after it may
    // still be owed only where they too bring the line in step.
    return Exchange(book, address, nullptr, tries, [&](const CountingRouter& router) {
        return router.InStepAnswered() && !book.owed.OwesBesidesInStep(address) && !book.owed.Unknown(address);
    });
}

}  // namespace wirelink
