#pragma once
// The tries whose answers a line still owes, and whose answer a reply that
// arrives is; pure bookkeeping, tested without a port.
//
// Modbus RTU replies carry nothing that tells whose they are; the line rests
// on Modbus's premise that one instrument answers its requests in order, at
// most once each (the replies of other addresses are told apart by their
// address). So the one rule of whose an answer is: a reply from an address
// answers the oldest try owed there that could give it (answer_form.h; the
// request a module named, by its function alone, where the address owes
// nothing unknown: a firmware may answer it in another length). The answers
// to older tries there came before it or never come, and if it was in truth
// a later try's answer, the older one is done all the same. A reply is taken
// for the last try's only when no try sent before it (but another try of the
// same frame, whose answer carries the same registers) could give it;
// however late an owed answer comes, it is never another request's data.
//
// A request that an owed answer could be taken for would spend its try on
// that answer: the line is first brought back in step by a request whose
// answer no owed try could give (line_sync.h), and its answer settles every
// try before it.
//
// What an address owes is known, or unknown: on a line nobody here has held
// (another program's answers may be due), after an answer nobody here asked
// for came there while it was unknown, or past the frames that are counted.
// There the first answer to a request that brings the line in step may be
// another program's that looked like it; so the address is known again only
// once a second such request, whose answer looks like neither, was answered
// with no answer nobody asked for between the two. An exception answer looks
// like every other of its function's: the two answers then differ in their
// function; and where the second request got no answer (an instrument may
// ignore every other function), the address is confirmed anew. Where the
// address is known, an answer nobody asked for (malformed, or a firmware's
// surprise) is counted and changes nothing: what is owed stays owed until
// answered.
// A broadcast (address 0) is never answered, so it is never owed.
//
// Modbus TCP replies name their request by a transaction id: a reply answers
// exactly the try of its id, and nothing is ever in the way.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "answer_form.h"
#include "poll_io.h"
#include "reply_length.h"

namespace wirelink {

class OwedTries {
public:
    // numbered: replies name their tries (Modbus TCP).
    explicit OwedTries(bool numbered) : numbered_(numbered) {}

    bool Numbered() const { return numbered_; }
    // Nothing owed (the unknown debts of an address aside).
    bool Empty() const { return tries_.empty(); }
    // Forgets every try: a new connection that no earlier answer reaches.
    void Clear() { tries_.clear(); }

    // What the line knows of what an address owes.
    enum class Standing : uint8_t {
        kKnown,
        kUnknown,      // answers nobody here knows of may be due there
        kUnconfirmed,  // one request that brings the line in step was answered there since
    };
    Standing StandingOf(uint8_t address) const { return standing_[address]; }
    // A line nobody here has held: every address may owe answers to requests
    // another program sent.
    void OwedElsewhere() { standing_.fill(Standing::kUnknown); }
    // Where the address is unconfirmed: the form of the answer that made it
    // so (of an exception, its function alone), which the request that
    // confirms it must not share.
    const AnswerForm& ConfirmsAgainst(uint8_t address) const { return confirmsAgainst_[address]; }
    // A request sent to bring the line in step at the address got no answer.
    // Where it was to confirm the address, it may be of a function the
    // instrument ignores, the only ones left after an exception answer: the
    // address is confirmed anew, from its first answer on.
    void InStepUnanswered(uint8_t address) {
        if (standing_[address] == Standing::kUnconfirmed) standing_[address] = Standing::kUnknown;
    }

    // Whether a try is owed at the address that was not sent to bring the
    // line in step.
    bool OwesBesidesInStep(uint8_t address) const;
    // A link holds the line from now on: what the links before it asked was
    // asked before it began.
    void NewHolding() { ++holding_; }
    // Whether a link that held the line before this one sent the instrument
    // at the address, within the last kLateWaits of `waitMs`, a try still
    // owed (not one sent to bring the line in step): its answer may still
    // come.
    bool EarlierHoldingMayAnswer(uint8_t address, int waitMs, Clock::time_point now) const;
    // How many waits late an answer to another program's request, or to one
    // a link that held the line before sent, may still come.
    static constexpr int kLateWaits = 6;

    // What a try was sent for.
    enum class Purpose : uint8_t {
        kRequest,
        kInStep,  // to bring the line back in step: its answer settles every try before it
        kNamed,   // the same, the request the instrument's module named
    };
    // A try of `frame` (address, function, data), whose reader ends the reply
    // by `rule`, went out at `sent`, numbered `transaction` where replies
    // name their tries.
    void Sent(const uint8_t* frame, size_t len, ReplyLength rule, int transaction, Clock::time_point sent,
              Purpose purpose = Purpose::kRequest);
    // The address and function of the last try sent (zeros before any).
    const uint8_t* LastAsked() const { return last_.head.data(); }
    // Its length (the frame's first six bytes are kept).
    size_t LastLength() const { return last_.length; }
    // How the reply to the last try ends, as its reader stated (RTU).
    void LastReadWith(ReplyLength rule);

    // Whose answer a whole reply (address, function, data) is.
    enum class Whose {
        kLast,     // the last try's
        kEarlier,  // a try's sent before it
        kNobodys,  // no owed try could give it
    };
    Whose WhoseAnswer(const uint8_t* reply, size_t len) const;

    // What a whole reply (address, function, data; on TCP its id) answers,
    // when it answers an owed try: that try is done, and on RTU every older
    // one at its address. The latest try of its request went out at `sent`:
    // an answer is timed from there, so that no outage counts as an answer's
    // time.
    struct Answer {
        uint8_t address;
        Clock::time_point sent;
        bool inStep = false;
        bool otherForm = false;       // the named request, answered in a form nobody stated
        bool earlierHolding = false;  // a try a link that held the line before sent
    };
    std::optional<Answer> Answered(const uint8_t* reply, size_t len, int transaction);

    // The ways a reply from this address with this function code may end: as
    // the readers of the owed tries it may answer stated (RTU), oldest first,
    // each way once.
    struct Rules {
        static constexpr size_t kMost = 4;
        std::array<ReplyLength, kMost> rule{};
        size_t count = 0;
        void Add(ReplyLength rule);
    };
    Rules RulesFor(uint8_t address, uint8_t function) const;

    // Whether the answer to the frame, read by `rule`, could meet an owed
    // answer taken for its own (RTU): the address's debts are not known, a
    // try whose answer may look the same is owed there (but the last one
    // there, when the frame is another try of it), or so many frames are owed
    // there that none more is counted.
    bool InTheWay(const uint8_t* frame, size_t len, ReplyLength rule) const;
    // Whether no try owed at the frame's address could give an answer of the
    // frame's form, not counting the last one there when the frame is
    // another try of it (for a request that brings the line in step,
    // `inStep`, only when that too was sent to bring it in step).
    bool TellsApart(const uint8_t* frame, size_t len, ReplyLength rule, bool inStep = false) const;

    // Whole replies from an address whose debts were known that no owed try
    // could give, and frames that failed their check while an answer to a
    // request that brings the line in step was due (its answer may be among
    // them): signs that a transfer's answer may have been taken for the
    // wrong try.
    uint64_t Strays() const { return strays_; }
    // Whole replies that no owed try could give from an address whose debts
    // were not known: answers to another program's requests, passed over.
    uint64_t Foreign() const { return foreign_; }
    // A frame that failed its check, or was cut, came.
    void Garbled();

    // An answer of the address came after its try's wait was over.
    void CameLate(uint8_t address) { ++late_[address]; }
    // How many did since the line's memory began.
    uint64_t LateAnswers(uint8_t address) const { return late_[address]; }

    // The most tries one entry counts; a count that reached it only falls
    // with an answer to a later try.
    static constexpr int kMostTries = 255;
    // The most frames owed at one address: past it a request waits for the
    // line to come back in step, and past twice as many the oldest is
    // forgotten and the address's debts are unknown.
    static constexpr size_t kMostFramesAt = 32;
    // The most numbered tries kept: a reply to an older one is passed over
    // unmeasured.
    static constexpr size_t kMostNumbered = 64;

private:
    // Tries of one frame sent one after another to one address.
    struct Entry {
        AnswerForm form;
        std::array<uint8_t, 6> head;  // the frame's first bytes (address, function, first register, count)
        size_t length;
        uint64_t hash;
        ReplyLength rule;
        int tries;
        int transaction;  // numbered tries: the id of this one
        Purpose purpose;
        Clock::time_point lastSent;
        uint32_t holding;  // which link's holding of the line sent its latest try
        bool InStep() const { return purpose != Purpose::kRequest; }
    };
    static Entry EntryOf(const uint8_t* frame, size_t len, ReplyLength rule);
    static bool SameFrame(const Entry& a, const Entry& b);
    // Whether the asked frame is another try of the last one owed at its
    // address, whose answer carries the same registers.
    bool Retries(const Entry& asked) const;
    // The oldest owed try at the reply's address that could give it.
    std::vector<Entry>::const_iterator Oldest(const uint8_t* reply, size_t len) const;
    std::optional<Answer> AnsweredNumbered(int transaction);
    // Done with the owed try `owed` answered by `reply`, and every older one
    // at its address.
    Answer Done(std::vector<Entry>::iterator owed, const uint8_t* reply);
    // The last entry at the address (null when none).
    const Entry* LastAt(uint8_t address) const;
    Entry* LastAt(uint8_t address);
    size_t FramesAt(uint8_t address) const;

    bool numbered_;
    std::vector<Entry> tries_;  // oldest first
    Entry last_{};              // the last try sent (zeros before any)
    std::array<Standing, 256> standing_{};
    std::array<AnswerForm, 256> confirmsAgainst_{};
    std::array<uint64_t, 256> late_{};
    uint64_t strays_ = 0;
    uint64_t foreign_ = 0;
    uint32_t holding_ = 0;
};

}  // namespace wirelink
