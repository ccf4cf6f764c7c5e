#include "owed_tries.h"

#include <algorithm>

namespace wirelink {

namespace {

constexpr uint8_t kExceptionBit = 0x80;
constexpr size_t kHeadSize = 6;
constexpr uint8_t kReadCoils = 0x01;
constexpr uint8_t kReadDiscreteInputs = 0x02;
constexpr uint8_t kReadHolding = 0x03;
constexpr uint8_t kReadInput = 0x04;
constexpr uint16_t kMostRegistersRead = 125;
constexpr uint8_t kBroadcast = 0;

uint64_t HashOf(const uint8_t* frame, size_t len) {
    uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (size_t i = 0; i < len; ++i) hash = (hash ^ frame[i]) * 1099511628211ULL;
    return hash;
}

bool StandardRead(uint8_t function) { return function >= 0x01 && function <= 0x04; }
bool StandardWrite(uint8_t function) {
    return function == 0x05 || function == 0x06 || function == 0x0F || function == 0x10;
}
bool Standard(uint8_t function) { return StandardRead(function) || StandardWrite(function); }

}  // namespace

OwedTries::Entry OwedTries::EntryOf(const uint8_t* frame, size_t len) {
    Entry entry{};
    entry.address = len > 0 ? frame[0] : 0;
    entry.function = len > 1 ? frame[1] : 0;
    std::copy_n(frame, std::min(len, kHeadSize), entry.head.begin());
    entry.length = len;
    entry.hash = HashOf(frame, len);
    entry.tries = 1;
    entry.transaction = -1;
    entry.rule = ReplyLength::ByFunction();
    return entry;
}

bool OwedTries::SameFrame(const Entry& a, const Entry& b) {
    return a.length == b.length && a.hash == b.hash && a.head == b.head;
}

bool OwedTries::InTheWayOf(const Entry& owed, const Entry& asked) {
    return owed.address == asked.address && owed.function == asked.function && !SameFrame(owed, asked);
}

bool OwedTries::CouldAnswer(const Entry& entry, const uint8_t* reply, size_t len) {
    if (len < 2 || reply[0] != entry.address) return false;
    if (reply[1] == (entry.function | kExceptionBit)) return true;
    if (reply[1] != entry.function) return false;
    // A standard read's reply carries the byte count its request asked for,
    // a standard write's echoes the request's register and count or value;
    // what another function answers, only its reader knows.
    if (StandardRead(entry.function) && entry.length == kHeadSize) {
        const int count = entry.head[4] << 8 | entry.head[5];
        const int bytes = entry.function <= 0x02 ? (count + 7) / 8 : 2 * count;
        return len >= 3 && reply[2] == static_cast<uint8_t>(bytes);
    }
    if (StandardWrite(entry.function) && entry.length >= kHeadSize)
        return len >= kHeadSize && std::equal(reply + 2, reply + kHeadSize, entry.head.begin() + 2);
    return true;
}

void OwedTries::Sent(const uint8_t* frame, size_t len, int transaction, Clock::time_point sent) {
    Entry entry = EntryOf(frame, len);
    entry.transaction = transaction;
    entry.firstSent = sent;
    entry.sends[0] = sent;
    last_ = entry;
    if (numbered_) {
        if (tries_.size() >= kMostNumbered) tries_.erase(tries_.begin());
        tries_.push_back(entry);
        return;
    }
    if (entry.address == kBroadcast) return;
    // Another try of the last frame sent there: one entry, timed from its
    // first, that keeps the time of each try.
    Entry* last = LastAt(entry.address);
    if (last != nullptr && SameFrame(*last, entry)) {
        const int kept = last->SendsKept();
        if (kept == kMostTriesInTurn) std::move(last->sends.begin() + 1, last->sends.end(), last->sends.begin());
        last->sends[static_cast<size_t>(std::min(kept, kMostTriesInTurn - 1))] = sent;
        last->tries = std::min(last->tries + 1, kMostTries);
        return;
    }
    tries_.push_back(entry);
}

OwedTries::Entry* OwedTries::LastAt(uint8_t address) {
    const auto last =
        std::find_if(tries_.rbegin(), tries_.rend(), [&](const Entry& owed) { return owed.address == address; });
    return last == tries_.rend() ? nullptr : &*last;
}

void OwedTries::LastReadWith(ReplyLength rule) {
    Entry* last = LastAt(last_.address);
    if (last != nullptr && SameFrame(*last, last_)) last->rule = rule;
}

std::optional<OwedTries::Answer> OwedTries::AnsweredNumbered(int transaction) {
    const auto owed = std::find_if(tries_.begin(), tries_.end(),
                                   [&](const Entry& entry) { return entry.transaction == transaction; });
    if (owed == tries_.end()) return std::nullopt;
    const Answer answer{owed->address, owed->firstSent};
    tries_.erase(owed);
    return answer;
}

std::optional<OwedTries::Answer> OwedTries::Answered(const uint8_t* reply, size_t len, int transaction) {
    if (numbered_) return AnsweredNumbered(transaction);
    const auto owed =
        std::find_if(tries_.begin(), tries_.end(), [&](const Entry& entry) { return CouldAnswer(entry, reply, len); });
    if (owed == tries_.end()) return std::nullopt;
    return Done(owed, reply[1]);
}

std::optional<OwedTries::Answer> OwedTries::Taken(const uint8_t* reply, size_t len, int transaction) {
    if (numbered_) return AnsweredNumbered(transaction);
    if (len < 2) return std::nullopt;
    const auto owed = std::find_if(tries_.begin(), tries_.end(), [&](const Entry& entry) {
        return entry.address == reply[0] && entry.function == (reply[1] & ~kExceptionBit);
    });
    if (owed == tries_.end()) return std::nullopt;
    return Done(owed, reply[1]);
}

OwedTries::Answer OwedTries::Done(std::vector<Entry>::iterator owed, uint8_t replyFunction) {
    const uint8_t address = owed->address;
    const Answer answer{address, owed->firstSent};
    if (Standard(replyFunction & ~kExceptionBit)) speaksModbus_[address] = true;
    // The instrument answers in order: the tries it owed before this one were
    // answered before it, or never will be.
    auto at =
        tries_.erase(std::remove_if(tries_.begin(), owed, [&](const Entry& e) { return e.address == address; }), owed);
    // A count that reached the most no longer tells how many answers are to come.
    if (at->tries >= kMostTries) return answer;
    // The answer was to the oldest try of the entry; the later ones are still
    // timed from their own sends.
    const int kept = at->SendsKept();
    if (--at->tries == 0) {
        tries_.erase(at);
    } else if (at->SendsKept() < kept) {
        std::move(at->sends.begin() + 1, at->sends.begin() + kept, at->sends.begin());
    }
    return answer;
}

ReplyLength OwedTries::RuleFor(uint8_t address, uint8_t function) const {
    const uint8_t asked = function & ~kExceptionBit;
    for (const Entry& entry : tries_)
        if (entry.address == address && entry.function == asked) return entry.rule;
    return ReplyLength::ByFunction();
}

bool OwedTries::InTheWay(const uint8_t* frame, size_t len) const {
    if (numbered_ || len < 2) return false;
    const Entry asked = EntryOf(frame, len);
    return std::any_of(tries_.begin(), tries_.end(), [&](const Entry& entry) { return InTheWayOf(entry, asked); });
}

std::optional<SyncRequest> OwedTries::SyncFor(const uint8_t* frame, size_t len) const {
    if (numbered_ || len < 2) return std::nullopt;
    const uint8_t address = frame[0], function = frame[1];
    if (!Standard(function) && !speaksModbus_[address]) return std::nullopt;
    const auto owedThere = [&](auto&& holds) {
        return std::any_of(tries_.begin(), tries_.end(),
                           [&](const Entry& entry) { return entry.address == address && holds(entry); });
    };
    // A read of a function no try owed there has, so that none of their
    // answers, not even an exception, looks like its own: the other register
    // read first, then bits. A standard Modbus instrument answers each, with
    // an exception where it has no such function or register.
    const uint8_t other = function == kReadHolding ? kReadInput : kReadHolding;
    uint8_t syncFunction = 0;
    for (const uint8_t candidate : {other, kReadInput, kReadCoils, kReadDiscreteInputs}) {
        if (candidate == function || owedThere([&](const Entry& e) { return e.function == candidate; })) continue;
        syncFunction = candidate;
        break;
    }
    // All of them owed too: the other register read, of a length no owed one
    // has, so that its normal answer at least tells itself apart.
    uint16_t count = 1;
    if (syncFunction == 0) {
        syncFunction = other;
        const auto sameForm = [&](const Entry& e) {
            return e.function == other && e.length == kHeadSize && (e.head[4] << 8 | e.head[5]) == count;
        };
        while (count < kMostRegistersRead && owedThere(sameForm)) ++count;
    }
    const bool atRegister = Standard(function) && len >= 4;
    return SyncRequest{{address, syncFunction, static_cast<uint8_t>(atRegister ? frame[2] : 0),
                        static_cast<uint8_t>(atRegister ? frame[3] : 0), static_cast<uint8_t>(count >> 8),
                        static_cast<uint8_t>(count)}};
}

std::vector<OwedTries::Entry>::const_iterator OwedTries::PastLastInTheWay(const Entry& asked) const {
    const auto last =
        std::find_if(tries_.rbegin(), tries_.rend(), [&](const Entry& entry) { return InTheWayOf(entry, asked); });
    return last.base();
}

Clock::time_point OwedTries::AnswerableUntil(const uint8_t* frame, size_t len, int answerMs) const {
    const Entry asked = EntryOf(frame, len);
    // Older tries of the address are answered before the ones in the way.
    std::vector<Clock::time_point> sends;
    const auto end = PastLastInTheWay(asked);
    for (auto entry = tries_.begin(); entry != end; ++entry) {
        if (entry->address == asked.address)
            sends.insert(sends.end(), entry->sends.begin(), entry->sends.begin() + entry->SendsKept());
    }
    // An answer as slow as the slowest known may come a little slower still:
    // a quarter more leaves it room.
    const auto answer = std::chrono::milliseconds(answerMs) * 5 / 4;
    const size_t counted = std::min(sends.size(), static_cast<size_t>(kMostTriesInTurn));
    Clock::time_point until{};
    for (auto sent = sends.end() - static_cast<std::ptrdiff_t>(counted); sent != sends.end(); ++sent)
        until = std::max(until, *sent) + answer;
    return until;
}

void OwedTries::ForgetInTheWay(const uint8_t* frame, size_t len) {
    const Entry asked = EntryOf(frame, len);
    const auto end = tries_.begin() + (PastLastInTheWay(asked) - tries_.cbegin());
    tries_.erase(std::remove_if(tries_.begin(), end, [&](const Entry& e) { return e.address == asked.address; }), end);
}

void OwedTries::Withdraw(const uint8_t* frame, size_t len) {
    if (numbered_ || len < 1) return;
    Entry* last = LastAt(frame[0]);
    if (last == nullptr || !SameFrame(*last, EntryOf(frame, len)) || last->tries >= kMostTries) return;
    // The newest try of the entry is the one given up.
    if (--last->tries == 0) tries_.erase(tries_.begin() + (last - tries_.data()));
}

}  // namespace wirelink
