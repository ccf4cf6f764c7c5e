#pragma once
// The tries whose answers a line still owes, and which of them a reply that
// arrives answers; pure bookkeeping, tested without a port.
//
// Modbus RTU replies carry nothing that tells whose they are, but a line
// answers in order: one instrument answers its requests one after another, at
// most once each, and the replies of other addresses are told apart by their
// address. So a reply from an address answers the oldest try owed there that
// could give it (the answers to older ones came before it, or never come), and
// a request may go out only while nothing is owed at its address whose answer
// could be taken for its own: a try of the same function and another frame.
// A try of the same frame may be owed (a retry): its answer carries the same
// registers. Otherwise the line is first brought back in step: a request
// whose every answer (normal or exception) shows another function goes out,
// and once an answer to it, or to any try sent after the ones in the way,
// arrives, those are done, however late their answers would have come. An
// instrument that answers no such request is left in quiet for as long as
// the tries in the way could still be answered. A broadcast (address 0) is
// never answered, so it is never owed.
//
// Modbus TCP replies name their request by a transaction id: a reply answers
// exactly the try of its id, and nothing is ever in the way.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "poll_io.h"
#include "reply_length.h"

namespace wirelink {

// The request that brings a line back in step: a standard read of the address.
struct SyncRequest {
    std::array<uint8_t, 6> frame;
};

class OwedTries {
public:
    // numbered: replies name their tries (Modbus TCP).
    explicit OwedTries(bool numbered) : numbered_(numbered) {}

    bool Numbered() const { return numbered_; }
    bool Empty() const { return tries_.empty(); }
    // Forgets every try: a new connection that no earlier answer reaches.
    void Clear() { tries_.clear(); }

    // A try of `frame` (address, function, data) went out at `sent`, numbered
    // `transaction` where replies name their tries.
    void Sent(const uint8_t* frame, size_t len, int transaction, Clock::time_point sent);
    // The address and function of the last try sent (zeros before any).
    const uint8_t* LastAsked() const { return last_.head.data(); }
    // How the reply to the last try ends, as its reader stated (RTU).
    void LastReadWith(ReplyLength rule);

    // What a whole reply (address, function, data; on TCP its id) answers,
    // when it answers an owed try: that try is done, and on RTU every older
    // one at its address. The first try of the request it may answer went
    // out at `firstSent`.
    struct Answer {
        uint8_t address;
        Clock::time_point firstSent;
    };
    std::optional<Answer> Answered(const uint8_t* reply, size_t len, int transaction);
    // The same for the reply a reader took for the last try's: whatever its
    // form, it answers the oldest try of its function owed at its address.
    std::optional<Answer> Taken(const uint8_t* reply, size_t len, int transaction);

    // How a reply from this address with this function code ends: as the
    // reader of the oldest owed try it may answer stated (RTU).
    ReplyLength RuleFor(uint8_t address, uint8_t function) const;

    // Whether a try owed at the frame's address could give an answer taken
    // for the frame's own (the same function, another frame; RTU only).
    bool InTheWay(const uint8_t* frame, size_t len) const;

    // A request whose answer tells itself from the answers of the tries owed
    // at the frame's address, when the instrument there speaks standard
    // Modbus (the frame has a standard function, or it has answered one);
    // nothing for an instrument known to speak only its own protocol.
    std::optional<SyncRequest> SyncFor(const uint8_t* frame, size_t len) const;

    // Until when the tries in the frame's way can still be answered: the
    // instrument answers the tries owed at its address in the order they were
    // sent, each at most once and within `answerMs` (the longest an answer of
    // it is known to take) and a quarter more of its own send or of the
    // answer before, whichever is later. Only the last kMostTriesInTurn tries
    // up to the last one in the way are counted.
    Clock::time_point AnswerableUntil(const uint8_t* frame, size_t len, int answerMs) const;
    // Gives up the tries in the frame's way: their answers can no longer come.
    void ForgetInTheWay(const uint8_t* frame, size_t len);
    // Gives up the last try of the frame, which got no answer: it is owed no
    // longer.
    void Withdraw(const uint8_t* frame, size_t len);

    // The most tries one entry counts; a count that reached it only falls
    // with an answer to a later try.
    static constexpr int kMostTries = 255;
    // Owed tries past this many lengthen a quiet no more.
    static constexpr int kMostTriesInTurn = 16;
    // The most numbered tries kept: a reply to an older one is passed over
    // unmeasured.
    static constexpr size_t kMostNumbered = 64;

private:
    // Tries of one frame sent one after another to one address.
    struct Entry {
        uint8_t address;
        uint8_t function;
        std::array<uint8_t, 6> head;  // the frame's first bytes (address, function, first register, count)
        size_t length;
        uint64_t hash;
        int tries;
        int transaction;  // numbered tries: the id of this one
        ReplyLength rule;
        Clock::time_point firstSent;
        // When the owed tries went out, oldest first: the last of them, as
        // many as counted in turn.
        std::array<Clock::time_point, kMostTriesInTurn> sends;
        int SendsKept() const { return tries < kMostTriesInTurn ? tries : kMostTriesInTurn; }
    };
    static Entry EntryOf(const uint8_t* frame, size_t len);
    static bool SameFrame(const Entry& a, const Entry& b);
    // Whether an answer to the owed try could be taken for the asked frame's.
    static bool InTheWayOf(const Entry& owed, const Entry& asked);
    // Just past the last owed try in the way of the asked frame (the start
    // when none is).
    std::vector<Entry>::const_iterator PastLastInTheWay(const Entry& asked) const;
    static bool CouldAnswer(const Entry& entry, const uint8_t* reply, size_t len);
    std::optional<Answer> AnsweredNumbered(int transaction);
    // Done with the owed try `owed` answered, and every older one at its address.
    Answer Done(std::vector<Entry>::iterator owed, uint8_t replyFunction);
    Entry* LastAt(uint8_t address);

    bool numbered_;
    std::vector<Entry> tries_;  // oldest first
    Entry last_{};              // the last try sent (zeros before any)
    // Addresses that answered a standard Modbus function (or refused one with
    // an exception): they answer a standard read of any register.
    std::array<bool, 256> speaksModbus_{};
};

}  // namespace wirelink
