// The framing rules of both lines, the IPv4 test, the reply times and what
// makes a serial port, checked against values worked out by hand from the
// Modbus documents and the kernel's terminal modes.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "crc/crc16_modbus.h"
#include "modbus_r.h"
#include "reply_reader.h"
#include "reply_times.h"
#include "rtu_framing.h"
#include "serial_line.h"
#include "tcp_framing.h"
#include "temp_folder.h"

using Bytes = std::vector<uint8_t>;

namespace {

// Takes the frame by value, so the caller's bytes stay as they were, and appends the CRC low byte
// first, the order RTU puts on the wire. A seven-byte body becomes a nine-byte frame, so the
// tables below can write bodies by hand and leave the checksum to this.
Bytes WithCrc(Bytes frame) {
    const uint16_t crc = crc::Crc16Modbus(frame.data(), frame.size());
    frame.push_back(crc & 0xFF);
    frame.push_back(crc >> 8);
    return frame;
}

// The framing gets the transaction counter by reference and may move it on: the MBAP framing does,
// the RTU framing leaves it alone. Tests that call this repeatedly with one counter therefore see
// the numbers follow each other.
Bytes Wrap(const wirelink::Framing& framing, int& transaction, const Bytes& frame) {
    Bytes wire;
    framing.wrap(transaction, frame.data(), frame.size(), wire);
    return wire;
}

// What the RTU framing makes of the bytes that arrived, under a rule.
int JudgeRtu(const Bytes& arrived, wirelink::ReplyLength rule, uint8_t* out, int capacity) {
    const wirelink::Framing& rtu = wirelink::kRtuFraming;
    // The progress found under the rule is handed straight to unwrap, so a wrong frame length from
    // the first shows up as a wrong verdict from the second. The 0 stands where a transaction
    // number would go, which RTU replies do not carry.
    return rtu.unwrap(arrived.data(), arrived.size(), rtu.progress(arrived.data(), arrived.size(), rule), 0, out,
                      capacity);
}

using wirelink::ReplyLength;
using wirelink::ReplyProgress;

}  // namespace

TEST(Framing, CrcOfTheCheckString) {
    const std::string digits = "123456789";
    EXPECT_EQ(crc::Crc16Modbus(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0x4B37);
    int transaction = 0;
    const Bytes wire = Wrap(wirelink::kRtuFraming, transaction, Bytes(digits.begin(), digits.end()));
    // The nine digits fill places 0 to 8, so places 9 and 10 hold the CRC. For 0x4B37 the low byte
    // 0x37 has to come first; swapped bytes would pass the checksum test above and fail here.
    EXPECT_EQ(wire[9], 0x37);
    EXPECT_EQ(wire[10], 0x4B);
    EXPECT_EQ(transaction, 0) << "RTU requests carry no number";
}

TEST(Framing, ReadTenRegistersOnBothLines) {
    const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x0A};
    int transaction = 0;
    EXPECT_EQ(Wrap(wirelink::kRtuFraming, transaction, frame), (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}));
    // The same counter goes through both calls. RTU left it at 0, so this request is number 1. The
    // length field says 6 for unit, function and four data bytes, and no CRC follows, since the
    // TCP form has none.
    EXPECT_EQ(Wrap(wirelink::kMbapFraming, transaction, frame),
              (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}));
    EXPECT_EQ(transaction, 1);
}

TEST(Framing, TransactionIdsRunOverTheWholeRangeOfTheHeader) {
    int id = 0;
    const Bytes frame = {0x01, 0x03, 0x00, 0x00, 0x00, 0x01};
    // Sends one request and reads its number back from the first two bytes of the header, high
    // byte first. It captures the counter by reference, so each call goes on from the last one and
    // setting the counter between calls moves the sequence.
    const auto next = [&] {
        const Bytes wire = Wrap(wirelink::kMbapFraming, id, frame);
        return (wire[0] << 8) | wire[1];
    };
    EXPECT_EQ(next(), 1);
    for (int i = 2; i <= 16; ++i) next();
    EXPECT_EQ(next(), 17) << "the seventeenth request names itself, not the first";
    // Starts just below the top of the 16-bit range, so two calls cover the turn: 0xFFFE gives
    // 0xFFFF, and the one after gives 1. Number 0 is skipped when the count starts over.
    id = 0xFFFE;
    EXPECT_EQ(next(), 0xFFFF);
    EXPECT_EQ(next(), 1);
}

TEST(Framing, HowFarAnRtuReplyHasCome) {
    using S = ReplyProgress::State;
    const ReplyLength byFunction = ReplyLength::ByFunction();
    struct Case {
        const char* name;
        Bytes start;
        ReplyLength rule;
        S state;
        // For kNeedMore, how many bytes must have arrived in total before the length can be told;
        // for kComplete, the whole frame with its two CRC bytes. A count of 160 at place 2 after a
        // fixed part of 3 gives 3 + 160 + 2 = 165. With a fixed part of 300 and a count of 255 the
        // sum is 557, past the longest reply of 512.
        size_t length;
    } cases[] = {
        {"nothing yet", {}, byFunction, S::kNeedMore, 2},
        {"address only", {0x01}, byFunction, S::kNeedMore, 2},
        {"byte count not there yet", {0x01, 0x03}, byFunction, S::kNeedMore, 3},
        {"ten registers", {0x01, 0x03, 0x14}, byFunction, S::kComplete, 3 + 20 + 2},
        {"input registers", {0x01, 0x04, 0x02}, byFunction, S::kComplete, 7},
        {"bits", {0x01, 0x02, 0x01}, byFunction, S::kComplete, 6},
        {"write single", {0x01, 0x06}, byFunction, S::kComplete, 8},
        {"write multiple", {0x01, 0x10}, byFunction, S::kComplete, 8},
        {"exception", {0x01, 0x83}, byFunction, S::kComplete, 5},
        {"vendor identity: the line tells", {0x01, 0x41, 'Z'}, byFunction, S::kUntilSilence, 0},
        {"vendor read, count stated", {0x01, 0x64, 160}, ReplyLength::CountAt(2, 3), S::kComplete, 165},
        {"vendor read, count not there yet", {0x01, 0x64}, ReplyLength::CountAt(2, 3), S::kNeedMore, 3},
        {"count after a sub-function byte", {0x01, 0x41, 0x01}, ReplyLength::CountAt(3, 4), S::kNeedMore, 4},
        {"count after a sub-function byte", {0x01, 0x41, 0x01, 8}, ReplyLength::CountAt(3, 4), S::kComplete, 14},
        {"the rule overrides a standard form", {0x01, 0x03, 0x14}, ReplyLength::Fixed(9), S::kComplete, 11},
        {"fixed", {0x01, 0x67}, ReplyLength::Fixed(3), S::kComplete, 5},
        {"an exception whatever the rule", {0x01, 0xE4}, ReplyLength::CountAt(2, 3), S::kComplete, 5},
        {"an exception whatever the rule", {0x01, 0xE7}, ReplyLength::Unknown(), S::kComplete, 5},
        {"unknown even for a standard function", {0x01, 0x03, 0x14}, ReplyLength::Unknown(), S::kUntilSilence, 0},
        {"a count that makes it longer than any reply",
         {0x01, 0x64, 255},
         ReplyLength::CountAt(2, 300),
         S::kOutOfStep,
         0},
        {"a reply past the longest", Bytes(513, 0x41), byFunction, S::kOutOfStep, 0},
        {"the longest reply", Bytes(512, 0x41), byFunction, S::kUntilSilence, 0},
    };
    for (const auto& c : cases) {
        // In the first case the vector is empty and its data pointer may be null, so progress has
        // to go by the size before it looks at a byte.
        const ReplyProgress p = wirelink::kRtuFraming.progress(c.start.data(), c.start.size(), c.rule);
        EXPECT_EQ(p.state, c.state) << c.name;
        // The length is compared just for the two states that state one. For kUntilSilence and
        // kOutOfStep the 0 in the table is a filler and is not checked.
        if (c.state == S::kNeedMore || c.state == S::kComplete) {
            EXPECT_EQ(p.length, c.length) << c.name;
        }
    }
}

TEST(Framing, JudgeRtuReply) {
    const Bytes twoRegs = WithCrc({0x01, 0x03, 0x04, 0x12, 0x34, 0xAB, 0xCD});
    Bytes badCrc = twoRegs;
    // Turns over the bits of the last CRC byte alone. The body stays good, so the checksum is the
    // one reason left to refuse this frame.
    badCrc.back() ^= 0xFF;
    Bytes trailingNoise = twoRegs;
    trailingNoise.push_back(0x55);
    const Bytes exception = WithCrc({0x01, 0x83, 0x02});
    const Bytes vendor = WithCrc({0x01, 0x41, 'Z', 'M', '4', '4', '7', '4', '4', 0});
    // Eight of the nine bytes: the byte count promises the full frame, and one CRC byte is still
    // missing.
    const Bytes incomplete(twoRegs.begin(), twoRegs.end() - 1);
    // 522 bytes with a correct CRC, judged with room for 1024. Neither the checksum nor the
    // caller's buffer can be what refuses it, which leaves the length.
    Bytes overlongVendor = WithCrc(Bytes(520, 0x41));
    // The byte at place 2 counts the four that follow, so CountAt(2, 3) expects 3 + 4 + 2 = 9
    // bytes, just what is here. CountAt(2, 4) and Fixed(8) both expect 10 and must fail. With a
    // noise byte behind it, the counted rule still finds the frame, while a reply ended by silence
    // takes the noise into its CRC.
    const Bytes vendorRead = WithCrc({0x01, 0x64, 0x04, 1, 2, 3, 4});
    Bytes vendorReadNoise = vendorRead;
    vendorReadNoise.push_back(0x55);

    const ReplyLength byFunction = ReplyLength::ByFunction();
    struct Case {
        const char* name;
        Bytes arrived;
        ReplyLength rule;
        int capacity;
        // The reply's length without its CRC, or 0 for a refusal. With one or two bytes arrived it
        // is that raw number and nothing is copied, so a result above 2 is what marks a real
        // reply.
        int result;
    } cases[] = {
        {"nothing", {}, byFunction, 64, 0},
        {"one byte", {0x01}, byFunction, 64, 1},
        {"two bytes", {0x01, 0x03}, byFunction, 64, 2},
        {"two bytes under a stated rule", {0x01, 0x64}, ReplyLength::CountAt(2, 3), 64, 2},
        {"whole reply", twoRegs, byFunction, 64, 7},
        {"bad crc", badCrc, byFunction, 64, 0},
        {"noise after the frame", trailingNoise, byFunction, 64, 7},
        {"exception", exception, byFunction, 64, 3},
        {"exception under a stated rule", exception, ReplyLength::Fixed(40), 64, 3},
        {"vendor reply", vendor, byFunction, 64, 10},
        {"incomplete standard reply", incomplete, byFunction, 64, 0},
        {"does not fit the caller", twoRegs, byFunction, 6, 0},
        {"exactly fits the caller", twoRegs, byFunction, 7, 7},
        {"longer than any reply", overlongVendor, byFunction, 1024, 0},
        {"vendor read by its count", vendorRead, ReplyLength::CountAt(2, 3), 64, 7},
        {"noise after a counted reply", vendorReadNoise, ReplyLength::CountAt(2, 3), 64, 7},
        {"noise spoils a reply that ends at silence", vendorReadNoise, byFunction, 64, 0},
        {"fewer bytes than the count says", vendorRead, ReplyLength::CountAt(2, 4), 64, 0},
        {"fixed size", vendorRead, ReplyLength::Fixed(7), 64, 7},
        {"shorter than the fixed size", vendorRead, ReplyLength::Fixed(8), 64, 0},
    };
    for (const auto& c : cases) {
        // One byte more than the capacity told to unwrap, filled with a mark. With a capacity of 6
        // the buffer has seven bytes, and out[6] shows whether the copy ran over.
        Bytes out(static_cast<size_t>(c.capacity) + 1, 0xEE);
        const int r = JudgeRtu(c.arrived, c.rule, out.data(), c.capacity);
        EXPECT_EQ(r, c.result) << c.name;
        if (r > 2) {
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + r, c.arrived.begin())) << c.name;
        } else {
            // Checks the first byte as a sign that nothing was copied for a refusal or a raw short
            // count. The replies used here begin with an address other than 0xEE, so a copy would
            // change it.
            EXPECT_EQ(out[0], 0xEE) << c.name << ": buffer must stay untouched";
        }
        EXPECT_EQ(out[static_cast<size_t>(c.capacity)], 0xEE) << c.name << ": written past the capacity";
    }
}

TEST(Framing, WhichRulesDescribeAFrame) {
    // The limits follow from the longest frame with the CRC added: Fixed(510) comes to 512 and is
    // allowed, Fixed(511) is not. A count has to lie behind address and function and inside the
    // fixed part, so its place is at least 2 and less than the size.
    struct Case {
        ReplyLength rule;
        bool valid;
    } cases[] = {
        {ReplyLength::ByFunction(), true},
        {ReplyLength::Unknown(), true},
        {ReplyLength::CountAt(2, 3), true},
        {ReplyLength::CountAt(3, 4), true},
        {ReplyLength::CountAt(1, 3), false},  // the count cannot be the function code
        {ReplyLength::CountAt(2, 2), false},  // the count lies inside the fixed part
        {ReplyLength::CountAt(2, 511), false},
        {ReplyLength::Fixed(3), true},
        {ReplyLength::Fixed(510), true},
        {ReplyLength::Fixed(511), false},
        {ReplyLength::Fixed(2), false},  // would look like a raw short count
        {ReplyLength{static_cast<ReplyLength::Kind>(9), 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rule.Valid(CModbusR::kMaxSerialFrame), c.valid)
            << c.rule.kind << " " << c.rule.place << " " << c.rule.size;
}

// A reply that came in time counts when the reading thread wakes after the
// deadline, as on a busy machine: half the reply is read, the thread sleeps
// past the deadline while the rest arrives, and the bytes waiting are taken.
TEST(Framing, AReplyThatCameInTimeCountsWhenTheReaderWakesLate) {
    class LateReader final : public wirelink::Transport {
    public:
        explicit LateReader(Bytes reply) : reply_(std::move(reply)) {}
        bool Send(const uint8_t*, size_t) override { return true; }
        int Receive(uint8_t* buf, size_t max, int timeoutMs) override {
            const size_t left = reply_.size() - given_;
            // The first call gives at most half: four of the nine bytes when the reader has room
            // for them. Later calls give what is left, as far as the reader's buffer allows, and 0
            // once the reply is used up.
            const size_t n = std::min({max, left, given_ == 0 ? reply_.size() / 2 : left});
            std::copy_n(reply_.begin() + static_cast<std::ptrdiff_t>(given_), n, buf);
            given_ += n;
            // Sleeps 20 ms longer than the reader allowed, but only while bytes are still to come.
            // The first half is thus returned after the deadline, and the second half is there at
            // once for a reader that looks again.
            if (given_ < reply_.size()) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs + 20));
            return static_cast<int>(n);
        }
        void DiscardInput() override {}

    private:
        Bytes reply_;
        size_t given_ = 0;
    };
    const Bytes twoRegs = WithCrc({0x01, 0x03, 0x04, 0x12, 0x34, 0xAB, 0xCD});
    LateReader line(twoRegs);
    Bytes arrived;
    uint8_t out[64];
    // The times are no ending by silence and 30 ms in total. The result of 7 is the nine-byte
    // frame less its CRC, while arrived keeps the frame whole.
    EXPECT_EQ(wirelink::ReadReply(line, wirelink::kRtuFraming, ReplyLength::ByFunction(), 0, {0, 30}, arrived, out,
                                  sizeof out),
              7);
    EXPECT_EQ(arrived, twoRegs);
}

// On TCP a reply names its request: late answers to earlier requests that
// come first are passed over, each handed on whole, and the reading goes on
// for this request's own, even when it comes in pieces behind them.
TEST(Framing, ALateTcpReplyIsPassedOverForTheRequestsOwn) {
    class Stream final : public wirelink::Transport {
    public:
        explicit Stream(Bytes bytes) : bytes_(std::move(bytes)) {}
        bool Send(const uint8_t*, size_t) override { return true; }
        int Receive(uint8_t* buf, size_t max, int) override {
            // At most four bytes a call, so an eleven-byte reply needs several reads and its
            // header comes in pieces. The timeout is ignored: when the bytes run out the call
            // returns 0 at once.
            const size_t n = std::min<size_t>({max, bytes_.size() - given_, 4});
            std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(given_), n, buf);
            given_ += n;
            return static_cast<int>(n);
        }
        // Throws away whatever has not been read. A reader that discarded input after a late reply
        // would lose the request's own reply behind it, and the test would fail.
        void DiscardInput() override { given_ = bytes_.size(); }

    private:
        Bytes bytes_;
        size_t given_ = 0;
    };
    // Three replies alike but for the number in the first two bytes, 3, 4 and 5, and the register
    // value at the end. The value shows which one reached the caller.
    const Bytes lateOne = {0x00, 0x03, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x01};
    const Bytes lateTwo = {0x00, 0x04, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x02};
    const Bytes own = {0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x03};
    Bytes stream = lateOne;
    stream.insert(stream.end(), lateTwo.begin(), lateTwo.end());
    stream.insert(stream.end(), own.begin(), own.end());
    // Takes the request's own reply and keeps what it passes over.
    class Router final : public wirelink::ReplyRouter {
    public:
        ReplyLength RuleFor(const uint8_t*, size_t) override { return ReplyLength::ByFunction(); }
        Verdict Judge(const uint8_t* frame, size_t length) override {
            // Request 5 is the one being waited for. The frame is judged with its header, where
            // the number is; one that does not match is copied, so the record does not rely on the
            // reader's buffer after the call.
            if (wirelink::kMbapFraming.answers(frame, length, 5)) return kTake;
            passed.emplace_back(frame, frame + length);
            return kPassOver;
        }
        std::vector<Bytes> passed;
    };
    Stream line(stream);
    Router router;
    std::vector<Bytes>& passed = router.passed;
    Bytes arrived;
    uint8_t out[64];
    // The result of 5 is the eleven bytes less the seven of the header. Only the last frame may be
    // left in arrived; the late ones must be found in the router alone, in the order they came.
    EXPECT_EQ(wirelink::ReadReply(line, wirelink::kMbapFraming, ReplyLength::ByFunction(), 5, {0, 100}, arrived, out,
                                  sizeof out, &router),
              5);
    EXPECT_EQ(Bytes(out, out + 5), (Bytes{0x01, 0x03, 0x02, 0x00, 0x03}));
    EXPECT_EQ(arrived, own);
    EXPECT_EQ(passed, (std::vector<Bytes>{lateOne, lateTwo}));

    // Only late answers: no reply, what came handed on.
    Stream onlyLate(lateOne);
    // The router is used again, and without this the frames of the first run would be compared
    // too. The arrived buffer is deliberately not emptied: it still holds the earlier reply, so
    // finding it empty afterwards shows that ReadReply cleared it.
    passed.clear();
    EXPECT_EQ(wirelink::ReadReply(onlyLate, wirelink::kMbapFraming, ReplyLength::ByFunction(), 5, {0, 30}, arrived, out,
                                  sizeof out, &router),
              -1);
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(passed, (std::vector<Bytes>{lateOne}));
}

TEST(Framing, MbapHeaderAndReply) {
    struct Case {
        Bytes header;
        // The length from the last two header bytes, high byte first, or -1 for a header to
        // refuse. 0x01FE is 510, just the limit passed in; 0x01FF is 511, one too many.
        int body;
    } headers[] = {
        {{0, 1, 0, 0, 0, 7}, 7},         {{0, 1, 0, 0, 0, 2}, 2},
        {{0, 1, 0, 0, 0, 1}, -1},                                         // no room for unit and function
        {{0, 1, 0, 1, 0, 7}, -1},                                         // protocol id not 0
        {{0, 1, 0, 0, 0x01, 0xFE}, 510}, {{0, 1, 0, 0, 0x01, 0xFF}, -1},  // longer than any reply
    };
    for (const auto& h : headers) EXPECT_EQ(wirelink::MbapBodyLength(h.header.data(), 510), h.body);

    const Bytes reply = {0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x01, 0x03, 0x02, 0x00, 0x2A};
    Bytes out(16, 0);
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 5, out.data(), 16), 5);
    EXPECT_EQ((Bytes(out.begin(), out.begin() + 5)), (Bytes{0x01, 0x03, 0x02, 0x00, 0x2A}));
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 4, out.data(), 16), 0) << "other transaction";
    // The buffer really has 16 bytes; only the stated capacity is 4, one short of the five-byte
    // body. Like a foreign transaction number, this gives 0 rather than a shortened reply.
    EXPECT_EQ(wirelink::JudgeTcpReply(reply.data(), reply.size(), 5, out.data(), 4), 0) << "does not fit";
}

TEST(Framing, IsIPAddress) {
    struct Case {
        const char* text;
        int accepted;
    } cases[] = {
        {"10.0.0.1", 1}, {"255.255.255.255", 1}, {"127.0.0.1", 1}, {"1.0.0.0", 1},     {"256.1.1.1", 0},
        {"1.2.3", 0},    {"1.2.3.4.5", 0},       {"01.2.3.4", 0},  {"10.20.001.5", 0}, {"0.1.2.3", 0},
        {"1x2x3x4", 0},  {" 1.2.3.4", 0},        {"1.2.3.4 ", 0},  {"1. 2.3.4", 0},    {"", 0},
        {"1.2.3.", 0},   {"1234.1.1.1", 0},      {"-1.2.3.4", 0},  {"1.2.3.256", 0},   {"localhost", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CModbusR::IsIPAddress(c.text), c.accepted) << c.text;
}

TEST(Framing, ReplyTimesByBaud) {
    struct Case {
        // The silence is the interval raised to at least 40 ms: 20 at 19200 baud becomes 40, while
        // 100 at 9600 stays. An interval of 0, given for rates outside the table such as 14400,
        // stays 0 and is not raised.
        int baud, interval, total, silence;
    } cases[] = {
        {1200, 400, 10000, 400}, {2400, 300, 6400, 300}, {4800, 200, 3200, 200}, {9600, 100, 1600, 100},
        {19200, 20, 800, 40},    {38400, 20, 400, 40},   {57600, 10, 200, 40},   {115200, 10, 100, 40},
        {14400, 0, 500, 0},      {0, 0, 500, 0},
    };
    for (const auto& c : cases) {
        const auto t = wirelink::SerialTimeoutsForBaud(c.baud);
        EXPECT_EQ(t.intervalMs, c.interval) << c.baud;
        EXPECT_EQ(t.totalMs, c.total) << c.baud;
        // A USB adapter's pause never ends a reply; the allowance comes first.
        const auto times = wirelink::SerialReplyTimes(c.baud, 500);
        EXPECT_EQ(times.silenceMs, c.silence) << c.baud;
        // The caller's 500 ms are added to the allowance for the rate, so 9600 baud gives 500 +
        // 1600 = 2100 ms.
        EXPECT_EQ(times.totalMs, 500 + c.total) << c.baud;
    }
    EXPECT_EQ(wirelink::TcpReplyTimes(50).totalMs, 5050);
    // A TCP reply states its length in the header, so no pause is needed to end it.
    EXPECT_EQ(wirelink::TcpReplyTimes(50).silenceMs, 0);
}

TEST(Framing, CommSleepIsClamped) {
    struct Case {
        int given, taken;
    } cases[] = {{-5, 0}, {0, 0}, {20, 20}, {500, 500}, {30000, 30000}, {30001, 30000}, {2147483647, 30000}};
    for (const auto& c : cases) EXPECT_EQ(wirelink::ClampCommSleep(c.given), c.taken) << c.given;
    // The sum that once overflowed: the largest CommSleep on the slowest line.
    EXPECT_EQ(wirelink::SerialReplyTimes(1200, 2147483647).totalMs, 30000 + 10000);
}

TEST(SerialLine, ParityCodes) {
    struct Case {
        int parity;
        tcflag_t bits;  // of PARENB | PARODD | CMSPAR
    } cases[] = {
        {0, 0},
        {1, PARENB | PARODD},
        {2, PARENB},
        {3, PARENB | PARODD | CMSPAR},  // mark
        {4, PARENB | CMSPAR},           // space
        {5, 0},
        {-1, 0},
    };
    for (const auto& c : cases) {
        termios tio{};
        // Each bit that SetLineModes must clear is set first. Code that only added the wanted bits
        // would pass from an empty structure and fail here. Codes outside 1 to 4 must end up with
        // no parity.
        tio.c_cflag = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;  // whatever the port had before
        wirelink::SetLineModes(tio, c.parity);
        EXPECT_EQ(tio.c_cflag & (PARENB | PARODD | CMSPAR), c.bits) << c.parity;
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8)) << c.parity;
        EXPECT_EQ(tio.c_cflag & (CSTOPB | CRTSCTS), 0u) << c.parity;
        EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | INPCK), 0u) << c.parity;
    }
}

TEST(SerialLine, OnlyTerminalDevicesAreSerialPorts) {
    int master = -1, terminal = -1;
    // A pseudo terminal gives a real terminal device without any hardware. Both ends stay open
    // until the loop is done, because its name under /dev/pts is gone once the pair is closed.
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    char name[256] = {};
    ASSERT_EQ(ptsname_r(master, name, sizeof name), 0);
    const testing_support::TempFolder folder("taveric-serial-line");
    const std::string fifo = folder.path() + "/fifo", file = folder.path() + "/file";
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so this case
    // also shows that the check does not hang on such a path.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(file) << "x";

    struct Case {
        std::string path;
        bool terminal;
    } cases[] = {
        {name, true},    {"/dev/ptmx", true}, {"/dev/null", false}, {"/dev/zero", false},
        {"/dev", false}, {fifo, false},       {file, false},        {"/dev/ttyNoSuchPort", false},
    };
    for (const auto& c : cases) {
        // Set afresh for each path because the call takes it by reference. Only the verdict is
        // tested, not the device number.
        dev_t device = 0;
        EXPECT_EQ(wirelink::IsTerminalDevice(c.path, device), c.terminal) << c.path;
    }
    close(terminal);
    close(master);
}
