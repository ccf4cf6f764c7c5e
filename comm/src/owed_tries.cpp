#include "owed_tries.h"

#include <algorithm>
#include <utility>

namespace wirelink {

namespace {

constexpr size_t kHeadSize = 6;
constexpr uint8_t kBroadcast = 0;

uint64_t HashOf(const uint8_t* frame, size_t len) {
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (size_t i = 0; i < len; ++i) hash = (hash ^ frame[i]) * 1099511628211ULL;
    return hash;
}

}  // namespace

OwedTries::Entry OwedTries::EntryOf(const uint8_t* frame, size_t len, ReplyLength rule) {
    Entry entry{};
    std::copy_n(frame, std::min(len, kHeadSize), entry.head.begin());
    entry.length = len;
    entry.hash = HashOf(frame, len);
    entry.rule = rule;
    entry.form = AnswerForm::Of(frame, len, rule);
    entry.tries = 1;
    entry.transaction = -1;
    entry.purpose = Purpose::kRequest;
    return entry;
}

bool OwedTries::SameFrame(const Entry& a, const Entry& b) {
    return a.length == b.length && a.hash == b.hash && a.head == b.head;
}

void OwedTries::Sent(const uint8_t* frame, size_t len, ReplyLength rule, int transaction, Clock::time_point sent,
                     Purpose purpose) {
    Entry entry = EntryOf(frame, len, rule);
    entry.transaction = transaction;
    entry.purpose = purpose;
    entry.lastSent = sent;
    entry.holding = holding_;
    last_ = entry;
    if (numbered_) {
        if (tries_.size() >= kMostNumbered) tries_.erase(tries_.begin());
        tries_.push_back(entry);
        return;
    }
    const uint8_t address = entry.form.address;
    if (address == kBroadcast) return;
    // Another try of the last frame sent there: one entry.
    Entry* last = LastAt(address);
    if (last != nullptr && SameFrame(*last, entry)) {
        last->tries = std::min(last->tries + 1, kMostTries);
        last->lastSent = sent;
        last->holding = holding_;
        if (purpose != Purpose::kRequest) last->purpose = purpose;
        // Its reader's latest word on how the answer ends holds for them all.
        last->rule = entry.rule;
        last->form = entry.form;
        return;
    }
    tries_.push_back(entry);
    if (FramesAt(address) > 2 * kMostFramesAt) {
        // Not counted any longer: whatever it owes, the address owes answers
        // nobody here knows of, until the line is in step again.
        tries_.erase(std::find_if(tries_.begin(), tries_.end(),
                                  [&](const Entry& owed) { return owed.form.address == address; }));
        standing_[address] = Standing::kUnknown;
    }
}

const OwedTries::Entry* OwedTries::LastAt(uint8_t address) const {
    const auto last =
        std::find_if(tries_.rbegin(), tries_.rend(), [&](const Entry& owed) { return owed.form.address == address; });
    return last == tries_.rend() ? nullptr : &*last;
}

OwedTries::Entry* OwedTries::LastAt(uint8_t address) {
    return const_cast<Entry*>(std::as_const(*this).LastAt(address));
}

bool OwedTries::OwesBesidesInStep(uint8_t address) const {
    return std::any_of(tries_.begin(), tries_.end(),
                       [&](const Entry& owed) { return owed.form.address == address && !owed.InStep(); });
}

bool OwedTries::EarlierHoldingMayAnswer(uint8_t address, int waitMs, Clock::time_point now) const {
    const auto since = now - std::chrono::milliseconds(static_cast<int64_t>(kLateWaits) * waitMs);
    return std::any_of(tries_.begin(), tries_.end(), [&](const Entry& owed) {
        return owed.form.address == address && !owed.InStep() && owed.holding != holding_ && owed.lastSent > since;
    });
}

size_t OwedTries::FramesAt(uint8_t address) const {
    return static_cast<size_t>(
        std::count_if(tries_.begin(), tries_.end(), [&](const Entry& owed) { return owed.form.address == address; }));
}

void OwedTries::LastReadWith(ReplyLength rule) {
    Entry* last = LastAt(last_.form.address);
    if (last == nullptr || !SameFrame(*last, last_)) return;
    last->rule = rule;
    last->form = AnswerForm::Of(last->head.data(), last->length, rule);
}

std::vector<OwedTries::Entry>::const_iterator OwedTries::Oldest(const uint8_t* reply, size_t len) const {
    const auto ofForm =
        std::find_if(tries_.begin(), tries_.end(), [&](const Entry& owed) { return owed.form.CouldBe(reply, len); });
    if (ofForm != tries_.end() || len < 2 || standing_[reply[0]] != Standing::kKnown) return ofForm;
    // A firmware may answer the request its module named in another length
    // than stated: where nothing else of its function is owed, nothing else
    // could give that answer (a malformed answer to another request of the
    // function could; where the address may owe answers nobody here knows,
    // one of them could).
    const auto ofFunction = [&](const Entry& owed) {
        return owed.form.address == reply[0] && owed.form.function == reply[1];
    };
    const auto named = std::find_if(tries_.begin(), tries_.end(), [&](const Entry& owed) {
        return owed.purpose == Purpose::kNamed && ofFunction(owed);
    });
    const bool othersOfFunction = std::any_of(tries_.begin(), tries_.end(), [&](const Entry& owed) {
        return owed.purpose != Purpose::kNamed && ofFunction(owed);
    });
    return othersOfFunction ? tries_.end() : named;
}

OwedTries::Whose OwedTries::WhoseAnswer(const uint8_t* reply, size_t len) const {
    const auto oldest = Oldest(reply, len);
    if (oldest == tries_.end()) return Whose::kNobodys;
    const bool isLast = LastAt(last_.form.address) == &*oldest && SameFrame(*oldest, last_);
    return isLast ? Whose::kLast : Whose::kEarlier;
}

std::optional<OwedTries::Answer> OwedTries::AnsweredNumbered(int transaction) {
    const auto owed = std::find_if(tries_.begin(), tries_.end(),
                                   [&](const Entry& entry) { return entry.transaction == transaction; });
    if (owed == tries_.end()) return std::nullopt;
    const Answer answer{owed->form.address, owed->lastSent};
    tries_.erase(owed);
    return answer;
}

std::optional<OwedTries::Answer> OwedTries::Answered(const uint8_t* reply, size_t len, int transaction) {
    if (numbered_) return AnsweredNumbered(transaction);
    if (len < 2) return std::nullopt;
    const auto oldest = Oldest(reply, len);
    if (oldest == tries_.end()) {
        // Where the address's debts were known, a sign to count; elsewhere
        // one of another program's answers, and more may be coming.
        if (standing_[reply[0]] == Standing::kKnown) {
            ++strays_;
        } else {
            ++foreign_;
            standing_[reply[0]] = Standing::kUnknown;
        }
        return std::nullopt;
    }
    const bool otherForm = !oldest->form.CouldBe(reply, len);
    Answer answer = Done(tries_.begin() + (oldest - tries_.cbegin()), reply);
    answer.otherForm = otherForm;
    return answer;
}

void OwedTries::Garbled() {
    if (std::any_of(tries_.begin(), tries_.end(), [](const Entry& owed) { return owed.InStep(); })) ++strays_;
}

OwedTries::Answer OwedTries::Done(std::vector<Entry>::iterator owed, const uint8_t* reply) {
    const uint8_t address = owed->form.address;
    const Answer answer{address, owed->lastSent, owed->InStep(), false, owed->holding != holding_};
    if (owed->InStep()) {
        // An exception reply tells nothing but its function.
        AnswerForm answered = owed->form;
        if ((reply[1] & kExceptionBit) != 0) answered = {.address = address, .function = owed->form.function};
        Standing& standing = standing_[address];
        if (standing == Standing::kUnknown) {
            standing = Standing::kUnconfirmed;
            confirmsAgainst_[address] = answered;
        } else if (standing == Standing::kUnconfirmed && !answered.Overlaps(confirmsAgainst_[address])) {
            standing = Standing::kKnown;
        }
    }
    // The instrument answers in order: the tries it owed before this one were
    // answered before it, or never will be.
    auto at = tries_.erase(
        std::remove_if(tries_.begin(), owed, [&](const Entry& e) { return e.form.address == address; }), owed);
    // A count that reached the most no longer tells how many answers are to come.
    if (at->tries >= kMostTries) return answer;
    if (--at->tries == 0) tries_.erase(at);
    return answer;
}

void OwedTries::Rules::Add(ReplyLength added) {
    // The count a rule expects changes nothing of where its reply ends.
    const auto sameEnd = [&](const ReplyLength& kept) {
        return kept.kind == added.kind && kept.place == added.place && kept.size == added.size;
    };
    if (count < kMost && std::none_of(rule.begin(), rule.begin() + count, sameEnd)) rule[count++] = added;
}

OwedTries::Rules OwedTries::RulesFor(uint8_t address, uint8_t function) const {
    const uint8_t asked = function & ~kExceptionBit;
    Rules rules;
    for (const Entry& entry : tries_)
        if (entry.form.address == address && entry.form.function == asked) rules.Add(entry.rule);
    return rules;
}

bool OwedTries::InTheWay(const uint8_t* frame, size_t len, ReplyLength rule) const {
    if (numbered_ || len < 2 || frame[0] == kBroadcast) return false;
    if (standing_[frame[0]] != Standing::kKnown) return true;
    if (!TellsApart(frame, len, rule)) return true;
    return FramesAt(frame[0]) >= kMostFramesAt && !Retries(EntryOf(frame, len, rule));
}

bool OwedTries::TellsApart(const uint8_t* frame, size_t len, ReplyLength rule, bool inStep) const {
    if (numbered_ || len < 2) return true;
    const Entry asked = EntryOf(frame, len, rule);
    const Entry* retried = Retries(asked) ? LastAt(asked.form.address) : nullptr;
    // A request that brings the line in step is another try only of one sent
    // to bring it in step: its answer must settle every try before it.
    if (retried != nullptr && inStep && !retried->InStep()) retried = nullptr;
    return std::none_of(tries_.begin(), tries_.end(),
                        [&](const Entry& owed) { return &owed != retried && owed.form.Overlaps(asked.form); });
}

bool OwedTries::Retries(const Entry& asked) const {
    // Only the last try at the address: a frame asked again after others
    // would meet its own earlier answer among theirs.
    const Entry* last = LastAt(asked.form.address);
    return last != nullptr && SameFrame(*last, asked);
}

}  // namespace wirelink
