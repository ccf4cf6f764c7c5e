// The bookkeeping of owed answers, without a port. The premise: one instrument
// answers its requests in order, at most once each, however late. So a reply
// is the answer of the oldest owed try that could give it, never a later
// request's; a request is held back while an owed answer could be taken for
// its own; and a request whose answer no owed one could give brings the line
// back in step.
#include "owed_tries.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "in_step_requests.h"

namespace {

using Bytes = std::vector<uint8_t>;
using wirelink::AnswerForm;
using wirelink::Clock;
using wirelink::InStepRequests;
using wirelink::OwedTries;
using wirelink::ReplyLength;
using Whose = OwedTries::Whose;

// Lays out six bytes with both numbers high byte first and no checksum: Read(3, 100, 10) gives 1,
// 3, 0, 100, 0, 10. The vendor functions 0x16 and 0x64 are put in the same layout here.
Bytes Read(uint8_t function, uint16_t first, uint16_t count, uint8_t address = 1) {
    return {address, function, uint8_t(first >> 8), uint8_t(first), uint8_t(count >> 8), uint8_t(count)};
}

// A reply to a read of `count` registers (the values do not matter).
Bytes ReadReply(uint8_t function, int count, uint8_t address = 1) {
    // The third byte is the byte count, two for each register, so a reply for 10 registers has
    // count 20 and 23 bytes in all. The count must fit one byte; the largest used here is 240.
    Bytes reply = {address, function, uint8_t(2 * count)};
    reply.resize(reply.size() + 2 * size_t(count), 0x5A);
    return reply;
}

// A vendor read of `bytes` bytes in the form of function 3 (function, count, data).
constexpr ReplyLength Counted(int bytes) { return ReplyLength::CountAt(2, 3, bytes); }
// Halved because ReadReply doubles its count again. It therefore holds for even byte counts: 238
// becomes 119 registers and then a count of 238, while an odd number would lose a byte.
Bytes VendorReply(int bytes) { return ReadReply(0x16, bytes / 2); }

using Purpose = OwedTries::Purpose;

// One event in the history a table row plays before its check. The frame is the request for kSent
// and the reply for kCame, and stays empty for kElsewhere; time, rule and purpose are read by Play
// for kSent alone.
struct Step {
    enum Kind { kSent, kCame, kElsewhere } kind;
    Bytes frame;
    int atMs = 0;  // when the try went out
    ReplyLength rule = ReplyLength::ByFunction();
    Purpose purpose = Purpose::kRequest;
};

// An ordinary request: the purpose stays at kRequest, so on a line whose debts are unknown its
// answer does not count towards ending the unknown.
Step Sent(Bytes frame, int atMs = 0, ReplyLength rule = ReplyLength::ByFunction()) {
    return {Step::kSent, std::move(frame), atMs, rule};
}
// The same frame as an ordinary request can have another effect when sent this way: in the rows
// after Overflowing, answers count towards ending the unknown when their request had this purpose.
Step SentInStep(Bytes frame, ReplyLength rule = ReplyLength::ByFunction()) {
    return {Step::kSent, std::move(frame), 0, rule, Purpose::kInStep};
}
// The request the instrument's module named, asked to bring the line in step.
Step SentNamed(Bytes frame, ReplyLength rule) { return {Step::kSent, std::move(frame), 0, rule, Purpose::kNamed}; }
// Play hands this to Answered without a number, so the bookkeeping has to find the owed try from
// the reply's bytes.
Step Came(Bytes reply) { return {Step::kCame, std::move(reply)}; }
// A line nobody here has held: another program's requests may still be owed.
Step Elsewhere() { return {Step::kElsewhere, {}}; }
// `count` tries of one frame, none answered.
std::vector<Step> Lost(const Bytes& frame, int count) { return std::vector<Step>(size_t(count), Sent(frame)); }
// More frames owed at address 1 than are counted: what it owes nobody here
// knows.
std::vector<Step> Overflowing() {
    // Each frame starts at another register, from 100 up, so none is another try of an earlier
    // one. The loop includes its upper bound and so sends one frame more than twice kMostFramesAt.
    // Many tries of a single frame are a different case, which Lost plays.
    std::vector<Step> steps;
    for (int i = 0; i <= 2 * int(OwedTries::kMostFramesAt); ++i) steps.push_back(Sent(Read(3, uint16_t(100 + i), 1)));
    return steps;
}
// Takes the first list by value, so the caller's own list stays as it was and a history can be
// built from a shared beginning.
std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// Feeds a history to the bookkeeping in the order written, which is the order in which tries went
// out and replies came. The default start serves tests that don't look at times; a test that
// compares them passes its own start.
void Play(OwedTries& owed, const std::vector<Step>& steps, Clock::time_point start = Clock::now()) {
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::kSent:
                // The -1 stands for a line without reply numbers, as opposed to the numbers 7 and
                // 8 in the test of numbered replies.
                owed.Sent(step.frame.data(), step.frame.size(), step.rule, -1,
                          start + std::chrono::milliseconds(step.atMs), step.purpose);
                break;
            case Step::kCame: owed.Answered(step.frame.data(), step.frame.size(), -1); break;
            case Step::kElsewhere: owed.OwedElsewhere(); break;
        }
    }
}

}  // namespace

// Each row plays a history into fresh bookkeeping and then asks whether one more request must be
// held back. What decides is the form of the answers, not the registers asked: ten registers from
// 0 and ten from 5 both come back as function 3 with 20 data bytes, so an owed one blocks the
// other.
TEST(OwedTries, WhatStandsInTheWayOfTheNextRequest) {
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10);
    // Two writes of one register, two bytes, value 0x1234. Their echo repeats only the first six
    // bytes, so the register tells the two writes apart but the value written does not.
    const Bytes writeAt0 = {1, 0x10, 0, 0, 0, 1, 2, 0x12, 0x34}, writeAt5 = {1, 0x10, 0, 5, 0, 1, 2, 0x12, 0x34};
    // Consecutive blocks of 240 bytes. The reply carries no start, so under Counted(240) the two
    // answers look alike.
    const Bytes block0 = {1, 0x16, 0, 0, 0, 240}, block240 = {1, 0x16, 0, 240, 0, 240};
    // The rows on unknown debts turn on two answers of different form. After Overflowing, a
    // two-register answer (4 data bytes) is not enough; a three-register one (6 bytes) after it
    // frees the line. A second 4-byte answer does not, nor does the 6-byte one if a 14-byte answer
    // nobody asked for came between.
    const struct {
        const char* name;
        std::vector<Step> steps;
        // The request that wants to go out. It is only asked about and not sent, so it does not
        // become owed itself.
        Bytes next;
        // How the reply to the next request is measured. The steps carry rules of their own, which
        // is why two block reads can be compared under 240 and 4 bytes.
        ReplyLength rule;
        // True where an owed answer could be taken for the next request's, so that the request
        // must wait.
        bool inTheWay;
    } cases[] = {
        {"nothing owed", {}, tenFrom5, {}, false},
        {"another try of the same frame: its answer holds the same registers", {Sent(tenFrom0)}, tenFrom0, {}, false},
        {"another frame of the same function and count", {Sent(tenFrom0)}, tenFrom5, {}, true},
        {"the same frame asked again after another: its earlier answer would come among theirs",
         {Sent(tenFrom0), Sent(Read(4, 0, 1))},
         tenFrom0,
         {},
         true},
        {"another count: its answer tells itself apart", {Sent(tenFrom0)}, Read(3, 5, 4), {}, false},
        {"another function: no answer of the owed one looks like its own", {Sent(tenFrom0)}, Read(4, 5, 10), {}, false},
        {"another address", {Sent(tenFrom0)}, Read(3, 5, 10, 2), {}, false},
        {"its answer came", {Sent(tenFrom0), Came(ReadReply(3, 10))}, tenFrom5, {}, false},
        {"an exception answers it as well", {Sent(tenFrom0), Came({1, 0x83, 0x06})}, tenFrom5, {}, false},
        {"one answer of two tries: the other is still owed",
         {Sent(tenFrom0), Sent(tenFrom0), Came(ReadReply(3, 10))},
         tenFrom5,
         {},
         true},
        {"an answer to a later try: the earlier ones were answered before it or never will be",
         {Sent(tenFrom0), Sent(tenFrom0), Sent(Read(4, 0, 1)), Came({1, 0x84, 0x02})},
         tenFrom5,
         {},
         false},
        {"an answer to an earlier try of another function leaves the later ones owed",
         {Sent(Read(4, 0, 1)), Sent(tenFrom0), Came({1, 0x84, 0x02})},
         tenFrom5,
         {},
         true},
        {"an answer of another byte count answers nothing owed",
         {Sent(tenFrom0), Came(ReadReply(3, 1))},
         tenFrom5,
         {},
         true},
        {"another address's answer answers nothing here",
         {Sent(tenFrom0), Came(ReadReply(3, 10, 2))},
         tenFrom5,
         {},
         true},
        {"a write's echo", {Sent(writeAt0), Came({1, 0x10, 0, 0, 0, 1})}, writeAt5, {}, false},
        {"an echo names the registers written: another write's tells itself apart",
         {Sent(writeAt0)},
         writeAt5,
         {},
         false},
        {"an answer nobody asked for settles nothing, and what the address owes stays known",
         {Sent(writeAt0), Came({1, 0x10, 0, 5, 0, 1})},
         writeAt5,
         {},
         false},
        {"other values for the same registers: the same echo",
         {Sent(writeAt0)},
         {1, 0x10, 0, 0, 0, 1, 2, 0x56, 0x78},
         {},
         true},
        {"a vendor read whose length nobody stated: any answer of its function",
         {Sent(Read(0x64, 0, 10))},
         Read(0x64, 5, 2),
         {},
         true},
        {"a vendor read answers its function whatever its length",
         {Sent(Read(0x64, 0, 10)), Came({1, 0x64, 3, 1, 2, 3})},
         Read(0x64, 5, 10),
         {},
         false},
        {"vendor reads of the same stated length", {Sent(block0, 0, Counted(240))}, block240, Counted(240), true},
        {"vendor reads of other stated lengths", {Sent(block0, 0, Counted(240))}, block240, Counted(4), false},
        {"a broadcast is never answered: nothing is owed for it",
         {Sent({0, 0x10, 0, 0, 0, 1, 2, 0x12, 0x34})},
         {0, 0x10, 0, 5, 0, 1, 2, 0x12, 0x34},
         {},
         false},
        {"more frames owed than are counted: the address owes what nobody knows", Overflowing(), tenFrom5, {}, true},
        {"the answer to a request that brings it in step is not enough: it may have been another's",
         Then(Overflowing(), {SentInStep(Read(3, 0, 2)), Came(ReadReply(3, 2))}),
         tenFrom5,
         {},
         true},
        {"a second, of another form, with nothing nobody asked for between, ends the unknown",
         Then(Overflowing(),
              {SentInStep(Read(3, 0, 2)), Came(ReadReply(3, 2)), SentInStep(Read(3, 0, 3)), Came(ReadReply(3, 3))}),
         tenFrom5,
         {},
         false},
        {"a second of the same form does not",
         Then(Overflowing(),
              {SentInStep(Read(3, 0, 2)), Came(ReadReply(3, 2)), SentInStep(Read(3, 9, 2)), Came(ReadReply(3, 2))}),
         tenFrom5,
         {},
         true},
        {"nor one behind an answer nobody asked for",
         Then(Overflowing(), {SentInStep(Read(3, 0, 2)), Came(ReadReply(3, 2)), SentInStep(Read(3, 0, 3)),
                              Came(ReadReply(3, 7)), Came(ReadReply(3, 3))}),
         tenFrom5,
         {},
         true},
        {"another answer does not",
         Then(Overflowing(), {Sent(Read(3, 0, 2)), Came(ReadReply(3, 2))}),
         tenFrom5,
         {},
         true},
        {"lost tries of one frame: the answer that tells itself apart settles them all",
         Then(Lost(tenFrom0, 12), {SentInStep(Read(3, 0, 1)), Came(ReadReply(3, 1))}),
         tenFrom5,
         {},
         false},
        {"a line nobody here held: another program's answers may come", {Elsewhere()}, tenFrom5, {}, true},
        {"there, two answers that tell themselves apart end the unknown",
         {Elsewhere(), SentInStep(Read(3, 0, 1)), Came(ReadReply(3, 1)), SentInStep(Read(3, 0, 2)),
          Came(ReadReply(3, 2))},
         tenFrom5,
         {},
         false},
        {"a named read answered in another length settles what was owed before it",
         {Sent(tenFrom0), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2)), Came(VendorReply(4))},
         tenFrom5,
         {},
         false},
        {"not where a read of its function is owed: the answer could be that one's, malformed",
         {Sent(block0, 0, Counted(240)), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2)), Came(VendorReply(238))},
         block240,
         Counted(240),
         true},
        {"there, exception replies of one function confirm nothing: another program's are alike",
         {Elsewhere(), SentInStep(Read(3, 0, 1)), Came({1, 0x83, 2}), SentInStep(Read(3, 0, 2)), Came({1, 0x83, 2})},
         tenFrom5,
         {},
         true},
        {"of two functions they do",
         {Elsewhere(), SentInStep(Read(3, 0, 1)), Came({1, 0x83, 2}), SentInStep(Read(4, 0, 1)), Came({1, 0x84, 2})},
         tenFrom5,
         {},
         false},
        {"where another program's answers may come, such an answer settles nothing",
         {Elsewhere(), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2)), Came(VendorReply(4))},
         block240,
         Counted(240),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // False means replies carry no number. New bookkeeping for each row keeps the debts of one
        // history out of the next.
        OwedTries owed(false);
        Play(owed, c.steps);
        // For "another count", the owed read would bring 20 data bytes and the next one, of 4
        // registers, 8: the byte count separates them and the result is false. With 10 registers
        // from 5 both bring 20, and it is true.
        EXPECT_EQ(owed.InTheWay(c.next.data(), c.next.size(), c.rule), c.inTheWay);
    }
}

// Each answer, however late, is that of the oldest owed try that could give
// it: the last try's only when no try before it (another try of the same
// frame aside) could.
TEST(OwedTries, ALateAnswerIsTheOldestOwedTrysThatCouldGiveIt) {
    // The blocks are sent under Counted(240), so a 238-byte reply fits neither of them by length,
    // though it still bears their function.
    const Bytes block0 = {1, 0x16, 0, 0, 0, 240}, block240 = {1, 0x16, 0, 240, 0, 240};
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10);
    // Rows differ in whether the request changed between tries. Tries of ten from 0, ten from 5
    // and ten from 0 again give kEarlier, kEarlier, kLast, because the first two replies go to the
    // first two tries. Three tries of one frame give kLast three times, since any of those answers
    // serves the request.
    const struct {
        const char* name;
        std::vector<Step> steps;
        // These arrive after all the steps have been played, so a reply that came between two
        // sends has to be written as a Came step instead.
        std::vector<Bytes> replies;  // in the order they arrive
        // One verdict for each reply at the same index; the loop below asserts that the lengths
        // agree before it indexes.
        std::vector<Whose> whose;
        uint64_t strays = 0;   // answers nobody here was owed, from an address whose debts are known
        uint64_t foreign = 0;  // the same, from one that may owe another program's
    } cases[] = {
        {"the last try's answer", {Sent(tenFrom0)}, {ReadReply(3, 10)}, {Whose::kLast}},
        {"an answer that arrives after the next try's send is the earlier try's",
         {Sent(block0, 0, Counted(240)), Sent(block240, 600, Counted(240))},
         {VendorReply(240), VendorReply(240)},
         {Whose::kEarlier, Whose::kLast}},
        {"several tries of one request answered late in order: each is the request's",
         {Sent(tenFrom0, 0), Sent(tenFrom0, 600), Sent(tenFrom0, 1200)},
         {ReadReply(3, 10), ReadReply(3, 10), ReadReply(3, 10)},
         {Whose::kLast, Whose::kLast, Whose::kLast}},
        {"a retry after another request: the first try's answer comes first",
         {Sent(tenFrom0), Sent(tenFrom5), Sent(tenFrom0)},
         {ReadReply(3, 10), ReadReply(3, 10), ReadReply(3, 10)},
         {Whose::kEarlier, Whose::kEarlier, Whose::kLast}},
        {"an answer that tells itself apart settles every try before it",
         {Sent(tenFrom0), Sent(tenFrom5), SentInStep(Read(3, 0, 1)), Sent(tenFrom5)},
         {ReadReply(3, 1), ReadReply(3, 10)},
         {Whose::kEarlier, Whose::kLast}},
        {"an exception is the oldest try's of its function",
         {Sent(tenFrom0), Sent(tenFrom5)},
         {{1, 0x83, 2}},
         {Whose::kEarlier}},
        {"an answer no owed try could give is nobody's", {Sent(tenFrom0)}, {ReadReply(3, 4)}, {Whose::kNobodys}, 1},
        {"a queued check answer comes after the late ones it settles",
         {Sent(tenFrom0), Sent(tenFrom0), SentInStep(Read(3, 0, 1))},
         {ReadReply(3, 10), ReadReply(3, 10), ReadReply(3, 1)},
         {Whose::kEarlier, Whose::kEarlier, Whose::kLast}},
        {"another program's two answers on a line nobody here held are foreign, then the check's own",
         {Elsewhere(), SentInStep(Read(3, 0, 1))},
         {ReadReply(3, 10), ReadReply(3, 10), ReadReply(3, 1)},
         {Whose::kNobodys, Whose::kNobodys, Whose::kLast},
         0,
         2},
        {"there, until a second answer confirms the first, an answer nobody asked for is theirs too",
         {Elsewhere(), SentInStep(Read(3, 0, 1)), Came(ReadReply(3, 1)), Sent(tenFrom0)},
         {ReadReply(3, 4)},
         {Whose::kNobodys},
         0,
         1},
        {"a named read answered in another length is its answer where nothing else could be",
         {Sent(tenFrom0), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2))},
         {VendorReply(4)},
         {Whose::kLast}},
        // Found by the randomized run of faults (a seed of an own protocol's
        // transfers): a block's answer one byte short came while the named
        // read was asked to bring the line in step, and was taken for it; the
        // block's later tries' answers were then taken for the next block's.
        {"where a read of its function is owed, nobody's: it could be that read's, malformed",
         {Sent(block0, 0, Counted(240)), Sent(block0, 0, Counted(240)), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2))},
         {VendorReply(238), VendorReply(240), VendorReply(240)},
         {Whose::kNobodys, Whose::kEarlier, Whose::kEarlier},
         1},
        {"where an owed try could give it, it is that try's",
         {Sent({1, 0x16, 0, 9, 0, 4}, 0, Counted(4)), SentNamed({1, 0x16, 0, 0, 0, 2}, Counted(2))},
         {VendorReply(4)},
         {Whose::kEarlier}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwedTries owed(false);
        Play(owed, c.steps);
        ASSERT_EQ(c.replies.size(), c.whose.size());
        for (size_t i = 0; i < c.replies.size(); ++i) {
            SCOPED_TRACE(i);
            // Asked before Answered, because Answered settles the try and those before it, after
            // which the same bytes could get another verdict. With two alike blocks owed, the
            // first 240-byte reply is kEarlier and, once that is settled, the second is kLast.
            EXPECT_EQ(owed.WhoseAnswer(c.replies[i].data(), c.replies[i].size()), c.whose[i]);
            // The result is dropped on purpose: some rows contain replies that answer nothing
            // owed. The call is still needed for them, as it is what moves the counters checked
            // below.
            owed.Answered(c.replies[i].data(), c.replies[i].size(), -1);
        }
        // The counters cover the whole life of the bookkeeping, so a reply nobody was owed among
        // the played steps would count here too.
        EXPECT_EQ(owed.Strays(), c.strays) << "a reply nobody was owed is counted as a stray";
        EXPECT_EQ(owed.Foreign(), c.foreign);
    }
}

// An answer is timed from the latest try of its request: an outage, in which
// the tries went unanswered, is no answer's time.
TEST(OwedTries, AnAnswerIsTimedFromTheLatestTryOfItsRequest) {
    // The one reply used in every row. It has 20 data bytes of function 3, so it can belong to the
    // ten-register read but not to the function 4 read sent after it in the last row.
    const Bytes tenFrom0 = Read(3, 0, 10), reply = ReadReply(3, 10);
    const struct {
        const char* name;
        std::vector<Step> steps;
        // When the try that the answer is timed from went out, in milliseconds after start. In the
        // last row the request was tried at 0 and 600 and another went out at 1200; the expected
        // value is 600, neither the oldest try nor the latest send.
        int fromMs;
    } cases[] = {
        {"one try", {Sent(tenFrom0, 100)}, 100},
        {"an outage of many tries before the answer",
         {Sent(tenFrom0, 0), Sent(tenFrom0, 200), Sent(tenFrom0, 400), Sent(tenFrom0, 5000)},
         5000},
        {"a late answer to an earlier request, from that request's latest try",
         {Sent(tenFrom0, 0), Sent(tenFrom0, 600), Sent(Read(4, 0, 1), 1200)},
         600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OwedTries owed(false);
        // Taken here and handed to Play so that the expected time can be compared exactly, with no
        // tolerance for how long the test runs.
        const Clock::time_point start = Clock::now();
        Play(owed, c.steps, start);
        const auto answer = owed.Answered(reply.data(), reply.size(), -1);
        // Answered gives an empty result when no owed try fits, so this must hold before the
        // result is read.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->address, 1);
        EXPECT_EQ(answer->sent, start + std::chrono::milliseconds(c.fromMs));
    }
}

// Builds what is known of the instrument and what it owes, then compares the one request that Next
// picks. An owed ten-register read brings 20 data bytes, so one register (2 bytes) tells itself
// apart; if a one-register read is owed as well, the pick grows to two registers (4 bytes). Bits
// go by whole bytes: 8 bits fill one, so the pick is 9.
TEST(InStepRequests, ARequestTheInstrumentAnswersWhoseAnswerNoOwedOneCouldGive) {
    const Bytes tenFrom5 = Read(3, 5, 10);
    // A vendor read of 4 bytes, used both as the named request and as the expected pick.
    const Bytes shortBlock = {1, 0x16, 0, 0, 0, 4};
    const struct {
        const char* name;
        std::vector<Bytes> answered;  // standard reads the instrument answered
        std::optional<Bytes> named;   // read by Counted(4)
        // What is still owed at address 1 when the pick is made; the pick's answer must not look
        // like any of these.
        std::vector<Step> owed;
        // The request waiting to go out. It matters to the choice as well: with a one-register
        // read of function 3 to come, the pick has two registers, though nothing that short is
        // owed.
        Bytes asked;
        // Compared byte for byte, so a row fixes the function, the first register and the count of
        // the pick.
        Bytes request;
        // Replaces the form expected from the named request. Named as 4 bytes, it collides with an
        // owed 4-byte read; once seen to answer with 6, it can be picked again.
        std::optional<Bytes> namedAnsweredWith = {};  // the instrument's answer to the named request
    } cases[] = {
        {"one register of those it answered",
         {Read(3, 100, 10)},
         {},
         {Sent(Read(3, 0, 10))},
         tenFrom5,
         Read(3, 100, 1)},
        {"one register is owed too: two",
         {Read(3, 100, 10)},
         {},
         {Sent(Read(3, 0, 10)), Sent(Read(3, 7, 1))},
         tenFrom5,
         Read(3, 100, 2)},
        {"an earlier try of it owed: its answer would settle nothing before it",
         {Read(3, 100, 10)},
         {},
         {Sent(Read(3, 0, 10)), Sent(Read(3, 100, 1))},
         tenFrom5,
         Read(3, 100, 2)},
        {"but where that try too brought the line in step, whatever answers either settles the rest",
         {Read(3, 100, 10)},
         {},
         {Sent(Read(3, 0, 10)), SentInStep(Read(3, 100, 1))},
         tenFrom5,
         Read(3, 100, 1)},
        {"bits: one byte more", {Read(1, 0, 16)}, {}, {Sent(Read(1, 8, 8))}, Read(1, 8, 8), Read(1, 0, 9)},
        {"nothing answered yet: the asked read's registers", {}, {}, {Sent(Read(3, 0, 10))}, tenFrom5, Read(3, 5, 1)},
        {"own protocol: the request its module names",
         {},
         shortBlock,
         {Sent({1, 0x16, 0, 0, 0, 240}, 0, Counted(240))},
         {1, 0x16, 0, 240, 0, 240},
         shortBlock},
        {"own protocol, nothing named: a standard read, whose answer, even an exception, is no owed one's",
         {},
         {},
         {Sent({1, 0x16, 0, 0, 0, 240}, 0, Counted(240))},
         {1, 0x16, 0, 240, 0, 240},
         Read(3, 0, 1)},
        {"the named request's answer could be an owed one's: a standard read",
         {},
         shortBlock,
         {Sent({1, 0x16, 0, 9, 0, 4}, 0, Counted(4))},
         {1, 0x16, 0, 240, 0, 4},
         Read(3, 0, 1)},
        {"the named request as the instrument answered it tells itself apart again",
         {},
         shortBlock,
         {Sent({1, 0x16, 0, 9, 0, 4}, 0, Counted(4))},
         {1, 0x16, 0, 240, 0, 4},
         shortBlock,
         VendorReply(6)},
        {"no shorter read: a function nothing owed uses", {}, {}, {Sent(Read(3, 7, 1))}, Read(3, 8, 1), Read(4, 0, 1)},
        {"nor the request to come", {}, {}, {Sent(Read(3, 7, 1))}, Read(4, 8, 1), Read(1, 0, 1)},
        {"every one-item read owed or of the form to come: more of the registers to come",
         {},
         {},
         {Sent(Read(4, 0, 1)), Sent(Read(1, 0, 1)), Sent(Read(2, 0, 1))},
         Read(3, 8, 1),
         Read(3, 8, 2)},
        {"a shorter read never in the form of the request to come",
         {Read(3, 100, 10)},
         {},
         {Sent(Read(3, 0, 10))},
         Read(3, 5, 1),
         Read(3, 100, 2)},
        {"never a write",
         {},
         {},
         {Sent({1, 0x10, 0, 0, 0, 1, 2, 0, 0})},
         {1, 0x10, 0, 0, 0, 1, 2, 0, 0},
         Read(3, 0, 1)},
        {"own protocol, every one-item standard read owed: a longer read",
         {},
         {},
         {Sent(Read(3, 0, 1)), Sent(Read(4, 0, 1)), Sent(Read(1, 0, 1)), Sent(Read(2, 0, 1))},
         {1, 0x16, 0, 240, 0, 240},
         Read(3, 0, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InStepRequests known;
        // Several rows leave this list empty; the pick then has to come from the request to come,
        // the named request or a plain standard read.
        for (const Bytes& read : c.answered) known.Answered(read.data(), read.size());
        if (c.named) known.Name(c.named->data(), c.named->size(), Counted(4));
        // Comes after Name, since it tells how the request named there was answered.
        if (c.namedAnsweredWith) known.AnsweredInForm(c.namedAnsweredWith->data(), c.namedAnsweredWith->size());
        OwedTries owed(false);
        Play(owed, c.owed);
        // Reads of the own protocol (0x16) are read by the count they ask.
        const ReplyLength askedRule = c.asked[1] == 0x16 ? Counted(c.asked[5]) : ReplyLength::ByFunction();
        const wirelink::AskedRequest asked{c.asked.data(), c.asked.size(), askedRule};
        EXPECT_EQ(known.Next(1, owed, &asked).frame, c.request);
    }
}

// An instrument that refuses the reads from register 0: its exception answer
// to one is any owed read's of that function, so once refused, such a read
// is not asked where one is owed; another function's answer settles what is
// owed before it.
TEST(InStepRequests, AReadTheInstrumentRefusedIsNotAskedWhereItsFunctionIsOwed) {
    InStepRequests requests;
    OwedTries owed(false);
    const Clock::time_point start = Clock::now();
    // The reads of 0x64 have no stated length, so the older one blocks the asked one whatever
    // their counts. The function 3 read of 12 registers is owed before it, which decides where the
    // exception goes further down.
    const Bytes olderPick = Read(3, 0, 12), olderRequest = Read(0x64, 200, 10), asked = Read(0x64, 300, 10);
    owed.Sent(olderPick.data(), olderPick.size(), {}, -1, start, Purpose::kInStep);
    owed.Sent(olderRequest.data(), olderRequest.size(), {}, -1, start);
    const wirelink::AskedRequest next{asked.data(), asked.size(), ReplyLength::ByFunction()};
    // The starting point: without an owed answer in the way, there would be no reason to pick a
    // request.
    ASSERT_TRUE(owed.InTheWay(asked.data(), asked.size(), {}));
    const wirelink::InStepRequest refused = requests.Next(1, owed, &next);
    // One register brings 2 data bytes against the 24 of the owed read of 12, so by length it
    // tells itself apart. Its exception would not, as the next steps show.
    ASSERT_EQ(refused.frame, Read(3, 0, 1));
    // A pick is not recorded by Next; the caller has to report it as sent, or its answer would
    // find no owed try.
    owed.Sent(refused.frame.data(), refused.frame.size(), refused.rule, -1, start, Purpose::kInStep);
    const Bytes exception = {1, 0x83, 0x02};
    // An exception carries only the function, so it goes to the oldest owed read of function 3,
    // the one of 12 registers. The read of 0x64 went out after that one and therefore stays owed.
    ASSERT_TRUE(owed.Answered(exception.data(), exception.size(), -1));
    // Tells the picker that its request was refused, so that function 3 is passed over while a
    // read of it is owed.
    requests.PickAnswered(exception.data(), exception.size());
    ASSERT_TRUE(owed.InTheWay(asked.data(), asked.size(), {})) << "the exception settled the older read";
    const wirelink::InStepRequest other = requests.Next(1, owed, &next);
    EXPECT_NE(other.frame[1], 3) << "not the refused read again";
    owed.Sent(other.frame.data(), other.frame.size(), other.rule, -1, start, Purpose::kInStep);
    // An answer for one register: byte count 2 and two data bytes.
    Bytes answer = {1, other.frame[1], 2, 0, 0};
    // Functions 1 and 2 read bits, so a single item fills one data byte and the count is 1.
    if (other.frame[1] <= 2) answer = {1, other.frame[1], 1, 0};
    ASSERT_TRUE(owed.Answered(answer.data(), answer.size(), -1));
    // The answer belongs to the newest try, so the older read of 0x64 is settled with it and the
    // asked request may go out.
    EXPECT_FALSE(owed.InTheWay(asked.data(), asked.size(), {}));
}

// However much a silent instrument comes to owe while it is polled for two
// frames in turn, there is a request to ask it whose answer tells itself
// apart, and one asked twice without an answer is followed by another (an
// instrument may ignore one). Once it answers again, two answers of requests of two forms
// bring its line back in step, also where what it owed was past counting.
TEST(InStepRequests, ASilentInstrumentIsAlwaysAskedAndComesBackInStep) {
    // Run once with every debt known and once with debts from elsewhere, as the two bring
    // different rules for ending the unknown.
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "a line this program holds" : "a line nobody here held");
        InStepRequests requests;
        OwedTries owed(false);
        if (!known) owed.OwedElsewhere();
        // Both polls bring 20 data bytes, so each blocks the other. On the line held here the
        // first poll goes out freely, and the second is already held back and replaced by a pick.
        const Bytes polls[] = {Read(3, 100, 10), Read(3, 200, 10)};
        const Clock::time_point start = Clock::now();
        Bytes previous;
        int inARow = 0;
        // No reply is fed in during these rounds, so debts only pile up.
        for (int i = 0; i < 300; ++i) {
            const Bytes& poll = polls[i % 2];
            const wirelink::AskedRequest asked{poll.data(), poll.size(), ReplyLength::ByFunction()};
            // A free poll goes out as an ordinary request, and the round needs no pick.
            if (!owed.InTheWay(poll.data(), poll.size(), {})) {
                owed.Sent(poll.data(), poll.size(), {}, -1, start);
                continue;
            }
            const wirelink::InStepRequest pick = requests.Next(1, owed, &asked);
            // Checked before the pick is recorded as sent; afterwards it would be compared with
            // itself among the owed tries.
            ASSERT_TRUE(owed.TellsApart(pick.frame.data(), pick.frame.size(), pick.rule, true)) << i;
            // The pick must also differ from the poll it makes way for. Otherwise its own owed
            // answer would hold that poll back in turn.
            ASSERT_FALSE(AnswerForm::Of(pick.frame.data(), pick.frame.size(), pick.rule)
                             .Overlaps(AnswerForm::Of(poll.data(), poll.size(), {})))
                << i;
            // Counts equal picks in a row and starts again at 1 on a change. Previous is empty at
            // first, so the first pick counts as 1.
            inARow = pick.frame == previous ? inARow + 1 : 1;
            if (owed.StandingOf(1) == OwedTries::Standing::kKnown)
                EXPECT_LE(inARow, 2) << "an unanswered request is asked twice in a row at most, " << i;
            previous = pick.frame;
            owed.Sent(pick.frame.data(), pick.frame.size(), pick.rule, -1, start, Purpose::kInStep);
        }
        // It answers again: the request asked now, and the next one.
        const Bytes& poll = polls[0];
        const wirelink::AskedRequest asked{poll.data(), poll.size(), ReplyLength::ByFunction()};
        // Allows two answers at most and stops as soon as the poll is free, so a line that needs a
        // third fails the check after the loop.
        for (int answered = 0; answered < 2 && owed.InTheWay(poll.data(), poll.size(), {}); ++answered) {
            const wirelink::InStepRequest pick = requests.Next(1, owed, &asked);
            owed.Sent(pick.frame.data(), pick.frame.size(), pick.rule, -1, start, Purpose::kInStep);
            // Builds a full-length answer from the pick itself: address, function, the byte count
            // for the items asked, then filler. A pick of one register gives count 2 and 5 bytes
            // in all. This works because nothing was named here, so the picks are standard reads.
            Bytes answer = {1, pick.frame[1]};
            answer.push_back(uint8_t(wirelink::StandardReadBytes(pick.frame[1], pick.frame[4] << 8 | pick.frame[5])));
            answer.resize(3 + answer[2], 0x5A);
            ASSERT_TRUE(owed.Answered(answer.data(), answer.size(), -1));
            // Both objects must hear of the answer: the bookkeeping settles its tries by it, and
            // the picker learns how its request fared.
            requests.PickAnswered(answer.data(), answer.size());
        }
        EXPECT_FALSE(owed.InTheWay(poll.data(), poll.size(), {}));
        // Each answer was claimed by an owed try, so neither counter may have moved.
        EXPECT_EQ(owed.Strays() + owed.Foreign(), 0u);
    }
}

// On TCP a reply names its try: only that one is done, and nothing is in a
// request's way.
TEST(OwedTries, NumberedRepliesAnswerTheirOwnTry) {
    // True switches to numbered replies, where the number alone picks the try and neither age nor
    // order counts.
    OwedTries owed(true);
    const Bytes tenFrom0 = Read(3, 0, 10), tenFrom5 = Read(3, 5, 10);
    const Clock::time_point start = Clock::now();
    owed.Sent(tenFrom0.data(), tenFrom0.size(), {}, 7, start);
    owed.Sent(tenFrom0.data(), tenFrom0.size(), {}, 8, start + std::chrono::milliseconds(100));
    // The same pair of reads without numbers is held back in the first table.
    EXPECT_FALSE(owed.InTheWay(tenFrom5.data(), tenFrom5.size(), {}));
    const Bytes reply = ReadReply(3, 10);
    // The bytes fit both owed tries, but number 9 was not sent, so nothing is settled.
    EXPECT_FALSE(owed.Answered(reply.data(), reply.size(), 9));
    // The later try is answered first. Without numbers this reply would settle by order; here it
    // leaves number 7 owed.
    const auto eighth = owed.Answered(reply.data(), reply.size(), 8);
    ASSERT_TRUE(eighth);
    // The time is that of try 8 itself, 100 ms after the start.
    EXPECT_EQ(eighth->sent, start + std::chrono::milliseconds(100));
    EXPECT_FALSE(owed.Answered(reply.data(), reply.size(), 8)) << "answered once";
    // Still owed after the answer to 8, which shows that a numbered reply does not settle the
    // tries before it.
    EXPECT_TRUE(owed.Answered(reply.data(), reply.size(), 7));
    EXPECT_TRUE(owed.Empty());
}
