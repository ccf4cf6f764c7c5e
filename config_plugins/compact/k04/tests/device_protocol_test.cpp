// The K04 vendor block protocol against the simulated instrument, over a
// pseudo-terminal and loopback TCP through our link: chunking and odd lengths,
// retries, short or inconsistent replies, exception replies and their texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "device_protocol.h"
#include "k04_sim_bench.h"
#include "platform/byte_order.h"
#include "refusals.h"

namespace {

using k04test::Line;
using k04test::SimBench;
using sim::Bytes;

// Request PDUs a wrapped handler saw; read under the slave's lock, which the
// handlers run under.
struct Recorder {
    std::vector<Bytes> requests;

    // Hands back a copy, so a test can examine the list after the lock is released. A handler must
    // not call it: the slave's mutex is already held there and is not recursive.
    std::vector<Bytes> Taken(sim::Slave& slave) {
        std::lock_guard<std::mutex> lock(slave.mutex());
        return requests;
    }
};

// Notes each request before the inner handler answers, so refused and badly answered ones count as
// well. The recorder is held by reference and must live as long as requests can still reach this
// handler; the inner handler is copied.
sim::Handler Recording(Recorder& recorder, sim::Handler inner) {
    return [&recorder, inner](sim::Slave& slave, const Bytes& pdu) {
        recorder.requests.push_back(pdu);
        return inner(slave, pdu);
    };
}

class Protocol : public testing::TestWithParam<Line> {
protected:
    // The protocol keeps working through the bench's link, so bench must stay declared before
    // protocol: members are built in that order and destroyed in reverse.
    Protocol() : bench(GetParam()), protocol(&bench.link, cfg::PluginLanguage::kEnglish) {
        protocol.SetWritePause(std::chrono::milliseconds(0));
        atStart = bench.server->RequestsReceived();
    }
    // Requests since the protocol began (on a serial line it starts by one
    // that brings the line in step).
    int Requests() const { return bench.server->RequestsReceived() - atStart; }
    SimBench bench;
    k04::DeviceProtocol protocol;
    int atStart = 0;
};

TEST_P(Protocol, OddReadAsksForWholeRegistersAndCopiesOnlyTheBytesAsked) {
    Recorder recorder;
    bench.slave.setHandler(0x66, Recording(recorder, sim::k04family::ReadDataChain));
    // The filler 0xEE shows which bytes the read touched; the buffer is longer than the 161 bytes
    // asked, so an overrun lands in filler and not outside the vector.
    std::vector<uint8_t> read(200, 0xEE);
    ASSERT_EQ(protocol.ReadBlock66(100, 161, read.data()), 1);

    const auto requests = recorder.Taken(bench.slave);
    ASSERT_EQ(requests.size(), 2u);
    // Offsets and lengths are in bytes but travel as registers, high byte first: byte 100 is
    // register 50, and the first 160 bytes are 80 registers.
    EXPECT_EQ(requests[0], (Bytes{0x66, 0x00, 50, 0x00, 80}));
    // The one byte left over is rounded up to a whole register, at 50 + 80 = 130.
    EXPECT_EQ(requests[1], (Bytes{0x66, 0x00, 130, 0x00, 1}));  // never a request for 0 registers
    const std::vector<uint8_t> expected = bench.DataBytes(100, 161);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), read.begin()));
    // The last register brings two bytes for the one still wanted, so read[161] is where a
    // careless copy would show first.
    EXPECT_TRUE(std::all_of(read.begin() + 161, read.end(), [](uint8_t b) { return b == 0xEE; }));
}

TEST_P(Protocol, OddWriteDeclaresTheRegistersItCarries) {
    Recorder recorder;
    bench.slave.setHandler(0x67, Recording(recorder, sim::k04family::WriteDataChain));
    const uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(protocol.WriteBlock67(8000, 9, nine), 1);
    const auto requests = recorder.Taken(bench.slave);
    ASSERT_EQ(requests.size(), 1u);
    // Byte 8000 is register 4000, or 0x0FA0. Nine bytes need five registers, so a zero is added
    // behind the 9 to make the data match the declared count.
    EXPECT_EQ(requests[0], (Bytes{0x67, 0x0F, 0xA0, 0x00, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(bench.slave.readHolding(4000, 5), (std::vector<uint16_t>{0x0102, 0x0304, 0x0506, 0x0708, 0x0900}));
}

TEST_P(Protocol, LongRangesGoInChunksOf160Bytes) {
    Recorder recorder;
    bench.slave.setHandler(0x67, Recording(recorder, sim::k04family::WriteDataChain));
    std::vector<uint8_t> block(330);
    // The pattern wraps at 256 but differs at the chunk starts: bytes 0, 160 and 320 hold 0, 224
    // and 192. A chunk taken from the wrong place in the block would therefore be noticed.
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 3);
    ASSERT_EQ(protocol.WriteBlock67(20000, 330, block.data()), 1);
    const auto requests = recorder.Taken(bench.slave);
    ASSERT_EQ(requests.size(), 3u);
    // 330 bytes split into 160, 160 and 10, which makes 80, 80 and 5 registers; each chunk starts
    // 80 registers after the one before.
    const uint16_t firsts[3] = {10000, 10080, 10160};
    const uint16_t counts[3] = {80, 80, 5};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(requests[k][1] << 8 | requests[k][2], firsts[k]);
        EXPECT_EQ(requests[k][3] << 8 | requests[k][4], counts[k]);
    }
    // What was sent as it stood reads back word-swapped.
    std::vector<uint8_t> back(330);
    // A write puts the first byte of a pair in the register's high half, a read returns the low
    // half first. The block's opening bytes 0, 3 become register 0x0003 and come back as 3, 0,
    // hence the swap before comparing.
    ASSERT_EQ(protocol.ReadBlock66(20000, 330, back.data()), 1);
    platform::SwapWordBytes(back.data(), 330);
    EXPECT_EQ(back, block);
}

TEST_P(Protocol, DescriptorIsAlwaysReadFromItsStart) {
    Recorder recorder;
    bench.slave.setHandler(0x64, Recording(recorder, sim::k04family::ReadDescriptor));
    uint8_t header[8] = {};
    // The offset 20 is deliberately not zero: it would be register 10, yet the request must name
    // register 0. The 8 bytes asked become 4 registers.
    ASSERT_EQ(protocol.ReadHeader64(20, 8, header), 1);
    EXPECT_EQ(recorder.Taken(bench.slave).at(0), (Bytes{0x64, 0x00, 0x00, 0x00, 4}));
    EXPECT_EQ(header[0] | header[1] << 8, sim::k04family::kFixtureDescriptorLength);
    EXPECT_EQ(header[2], 100);
}

TEST_P(Protocol, IndexChainReadsThroughSubFunctionOne) {
    uint8_t entry[16] = {};
    ASSERT_EQ(protocol.ReadBlock41(32, 16, entry), 1);
    // The expected bytes come from the slave's input registers, while the data chain of the other
    // reads lies in its holding registers.
    const std::vector<uint8_t> expected = bench.IndexBytes(32, 16);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), entry));
}

// A handler that answers every request with the same PDU.
sim::Handler Always(Bytes reply) {
    // The reply is captured by value, because the handler stays installed after the argument of
    // Always is gone.
    return [reply](sim::Slave&, const Bytes&) { return std::optional<Bytes>(reply); };
}

TEST_P(Protocol, ShortOrInconsistentRepliesAreFailedTries) {
    const struct {
        const char* what;
        // A correct reply would be 0x66, the count 8 and eight data bytes; each case breaks one
        // part of that.
        Bytes reply;  // to a request for 4 registers
    } cases[] = {
        {"fewer bytes than asked", Bytes{0x66, 4, 1, 2, 3, 4}},
        {"count says 8, data 4", Bytes{0x66, 8, 1, 2, 3, 4}},
        {"more bytes than asked", Bytes{0x66, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"no count", Bytes{0x66}},
        {"another function", Bytes{0x03, 8, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each case starts the count at zero. The previous one is already
        // destroyed by then, so the handler must be replaced before the next request is sent.
        Recorder recorder;
        bench.slave.setHandler(0x66, Recording(recorder, Always(c.reply)));
        std::vector<uint8_t> read(8, 0xEE);
        EXPECT_EQ(protocol.ReadBlock66(0, 8, read.data()), 0) << c.what;
        // A block gets three tries in all, and a malformed reply uses up one of them just as a
        // missing reply does.
        EXPECT_EQ(recorder.Taken(bench.slave).size(), 3u) << c.what;
        EXPECT_EQ(read, std::vector<uint8_t>(8, 0xEE)) << c.what << ": no stale success";
    }
}

TEST_P(Protocol, ATruncatedFrameOnTheLineIsRetried) {
    std::vector<uint8_t> read(8);
    // Two spoiled replies leave the third and last try to succeed.
    bench.server->Inject({.kind = sim::Fault::kShortReply, .count = 2});
    ASSERT_EQ(protocol.ReadBlock66(0, 8, read.data()), 1);
    const std::vector<uint8_t> expected = bench.DataBytes(0, 8);
    EXPECT_EQ(read, expected);

    // Three silences use up all the tries, so the read gives up with 0. Each one costs the link's
    // whole reply timeout.
    bench.server->Inject({.kind = sim::Fault::kSilence, .count = 3});
    EXPECT_EQ(protocol.ReadBlock66(0, 8, read.data()), 0);
}

TEST_P(Protocol, ExceptionRepliesRecordTheirTextAndAreRetried) {
    bench.server->Inject({.kind = sim::Fault::kExceptionReply, .exceptionCode = 2, .count = 3});
    std::vector<uint8_t> read(8);
    EXPECT_EQ(protocol.ReadBlock66(0, 8, read.data()), 0);
    EXPECT_EQ(protocol.ErrCode(), 2);
    EXPECT_EQ(protocol.ErrText(), "Data address error!");
    // An exception does not end the tries early: the same request goes out three times before the
    // read fails.
    EXPECT_EQ(Requests(), 3);
    EXPECT_EQ(protocol.FailureText(),
              "The instrument's configuration at byte 0 could not be read: the instrument "
              "refused the frame with exception 2 (illegal data address).");

    bench.server->Inject({.kind = sim::Fault::kExceptionReply, .exceptionCode = 6, .count = 1});
    EXPECT_EQ(protocol.ReadBlock66(0, 8, read.data()), 1);  // busy once, then answered
    // The exception code outlives the successful retry, while the failure text is emptied. Whether
    // a call succeeded must be judged by its result, not by ErrCode.
    EXPECT_EQ(protocol.ErrCode(), 6);
    EXPECT_EQ(protocol.FailureText(), "");
}

TEST_P(Protocol, AWriteReplyWithAnotherStatusFails) {
    Recorder recorder;
    // The function code is right and only the second byte, the status, differs, so the status
    // alone decides that the write failed.
    bench.slave.setHandler(0x67, Recording(recorder, Always(Bytes{0x67, 0x01})));
    const uint8_t data[4] = {1, 2, 3, 4};
    EXPECT_EQ(protocol.WriteBlock67(0, 4, data), 0);
    EXPECT_EQ(recorder.Taken(bench.slave).size(), 3u);
}

TEST_P(Protocol, RangesThatNoRegisterCanHoldSendNothing) {
    std::vector<uint8_t> buffer(200);
    // An empty range counts as done and returns 1 without a request; the ranges below return 0.
    EXPECT_EQ(protocol.ReadBlock66(0, 0, buffer.data()), 1);
    EXPECT_EQ(protocol.ReadBlock66(3, 8, buffer.data()), 0);      // odd offset
    // 65530 + 8 = 65538 passes the 65536 bytes that offsets can address, as does 65534 + 4 in the
    // write below.
    EXPECT_EQ(protocol.ReadBlock66(65530, 8, buffer.data()), 0);  // past the space
    EXPECT_EQ(protocol.WriteBlock67(65534, 4, buffer.data()), 0);
    EXPECT_EQ(Requests(), 0);
    bench.link.CloseModbusR();
    // This range is valid, so only the closed link can make it fail, and the text must give that
    // reason.
    EXPECT_EQ(protocol.ReadBlock66(0, 8, buffer.data()), 0);
    EXPECT_EQ(protocol.FailureText(),
              "The instrument's configuration at byte 0 could not be read: the link is closed.");
}

// The simulator also takes the family's gas-composition write (0x68), which a
// compact plug-in sends as one frame.
TEST_P(Protocol, SimulatorStoresAGasComposition) {
    // The frame is built by hand, bypassing the protocol class: address 1, the function, 0x05, the
    // byte count 84 and then the data. It has no checksum or TCP header, since the link does the
    // framing for both lines.
    Bytes frame{0x01, 0x68, 0x05, 84};
    for (int i = 0; i < 84; ++i) frame.push_back(static_cast<uint8_t>(i + 1));
    ASSERT_GT(bench.link.WriteComm(frame.data(), static_cast<int>(frame.size())), 0);
    uint8_t reply[32] = {};
    ASSERT_EQ(bench.link.ReadComm(reply, sizeof reply), 3);
    EXPECT_EQ(Bytes(reply, reply + 3), (Bytes{0x01, 0x68, 0x00}));
    {
        // byteMemory is read directly, so the test takes the slave's lock itself. The comparison
        // skips the four leading frame bytes and covers the 84 data bytes.
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        EXPECT_TRUE(std::equal(frame.begin() + 4, frame.end(), bench.slave.byteMemory().begin()));
    }
    // With 0x04 in place of 0x05 the slave refuses the frame: the function comes back with its
    // high bit set, 0x68 | 0x80 = 0xE8, followed by exception 3.
    const Bytes wrongByte{0x01, 0x68, 0x04, 0};
    ASSERT_GT(bench.link.WriteComm(wrongByte.data(), static_cast<int>(wrongByte.size())), 0);
    ASSERT_EQ(bench.link.ReadComm(reply, sizeof reply), 3);
    EXPECT_EQ(Bytes(reply, reply + 3), (Bytes{0x01, 0xE8, 0x03}));
}

// A range no frame can carry sends nothing and says why.
TEST_P(Protocol, ARangeNoFrameCarriesSaysWhy) {
    std::vector<uint8_t> bytes(8);
    EXPECT_EQ(protocol.ReadBlock66(1, 8, bytes.data()), 0);
    EXPECT_EQ(protocol.FailureText(),
              "The instrument's configuration at byte 1 could not be read: the request does not fit a Modbus frame "
              "(no data, too many registers or an odd number of bytes); nothing was sent.");
    EXPECT_EQ(protocol.WriteBlock67(65534, 8, bytes.data()), 0);
    // Only the closing words are looked for, because the sentence for a write starts differently
    // from the one for a read.
    EXPECT_NE(protocol.FailureText().find("nothing was sent"), std::string::npos) << protocol.FailureText();
    EXPECT_EQ(Requests(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, Protocol, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return k04test::LineName(info.param); });

TEST(ExceptionTexts, BothBuildsHaveTheirTexts) {
    const struct {
        int code;
        const char* english;
        const char* chinese;
    } cases[] = {
        {1, "no this command!", "从机接收的是一个不能执行功能码"},
        {2, "Data address error!", "数据地址非法"},
        {3, "Data Value error!", "数据数值非法"},
        {4, "slave error!", "从机设备故障"},
        {5, "affirm!", "确认"},
        {6, "slave is busy!", "从机设备忙"},
        {7, "denial!", "否定"},
        {8, "Parity error!", "内存奇偶校验异常"},
        {0, "", ""},
        {9, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(k04::ExceptionText(c.code, cfg::PluginLanguage::kEnglish), c.english);
        EXPECT_EQ(k04::ExceptionText(c.code, cfg::PluginLanguage::kChinese), c.chinese);
    }
    // A protocol without a link can be built and can translate codes.
    k04::DeviceProtocol chinese(nullptr, cfg::PluginLanguage::kChinese);
    chinese.SetExceptionText(0x102);  // only the low byte counts
    EXPECT_EQ(chinese.ErrCode(), 2);
    EXPECT_EQ(chinese.ErrText(), "数据地址非法");
    uint8_t buffer[8] = {};
    // The offset is even and the range fits, so the missing link is what fails here; it is
    // reported in the same words as a closed one.
    EXPECT_EQ(chinese.WriteBlock67(320, 8, buffer), 0);
    EXPECT_EQ(chinese.FailureText(), "无法写入仪表组态第 320 字节处的数据：连接已关闭。");

    // The reason the user reads names the code's meaning, also of a code the
    // instruments' table leaves without text.
    const request::Failure undefined{request::Failure::kException, 255};
    EXPECT_EQ(k04::FailureReason(undefined, cfg::PluginLanguage::kEnglish),
              "the instrument refused the frame with exception 255 (a code the Modbus standard does not define).");
    EXPECT_EQ(k04::FailureReason(undefined, cfg::PluginLanguage::kChinese),
              "仪表以异常码 255（Modbus 标准未定义的异常码）拒绝了该帧。");
}

}  // namespace
