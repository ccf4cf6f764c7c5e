// Cutting a serial byte stream into requests, with silences as events, so that
// every case is exact and needs no clock.
#include <gtest/gtest.h>

#include "crc16.h"
#include "rtu_framer.h"
#include "test_support.h"

namespace {

using simtest::Bytes;
using simtest::RtuFrame;

TEST(Crc16, MatchesTheCatalogueCheckValue) {
    const Bytes text{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(sim::Crc16(text.data(), text.size()), 0x4B37);
    EXPECT_EQ(simtest::TableCrc(text), 0x4B37);
}

// What arrives: a chunk of bytes, or a silence long enough to end a frame.
struct Arrival {
    Bytes bytes;
    bool silence = false;
};
Arrival Silence() { return {{}, true}; }

struct FramerCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<Bytes> requests;  // address followed by the PDU
};

void PrintTo(const FramerCase& c, std::ostream* os) { *os << c.name; }

Bytes Cut(const Bytes& bytes, size_t from, size_t to) { return Bytes(bytes.begin() + from, bytes.begin() + to); }
Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes BadCheck(Bytes frame) {
    frame.back() ^= 0x01;
    return frame;
}

const Bytes kRead = RtuFrame(1, {3, 0, 0, 0, 2});
const Bytes kWrite = RtuFrame(2, {16, 0, 1, 0, 2, 4, 1, 2, 3, 4});
const Bytes kVendor = RtuFrame(1, {0x41, 7, 7, 7});
// The T-series form of function 16: no byte count; once with a first data byte
// that could pass for one.
const Bytes kShortWrite = RtuFrame(1, {16, 0x9C, 0x40, 0, 2, 9, 8, 7, 6});
const Bytes kShortWriteLikeCount = RtuFrame(1, {16, 0x9C, 0x40, 0, 2, 4, 8, 7, 6});
// A standard write whose last value byte is the low byte of the check of the
// bytes before it: its first bytes then pass for a whole frame of the T-series
// form, as one write in 256 does.
Bytes StandardWriteLikeShort() {
    Bytes frame{2, 16, 0, 1, 0, 2, 4, 1, 2, 3};
    frame.push_back(static_cast<uint8_t>(sim::Crc16(frame.data(), frame.size()) & 0xFF));
    return RtuFrame(2, Cut(frame, 1, frame.size()));
}
const Bytes kStandardWriteLikeShort = StandardWriteLikeShort();

class Framer : public testing::TestWithParam<FramerCase> {};

TEST_P(Framer, CutsRequests) {
    sim::RtuFramer framer;
    std::vector<Bytes> found;
    const auto collect = [&](const sim::RtuRequest& r) { found.push_back(Join({r.address}, r.pdu)); };
    for (const Arrival& arrival : GetParam().arrivals) {
        if (arrival.silence) {
            if (auto request = framer.Silence()) collect(*request);
        } else {
            for (const auto& request : framer.Receive(arrival.bytes.data(), arrival.bytes.size())) collect(request);
        }
    }
    EXPECT_EQ(found, GetParam().requests);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Framer,
    testing::Values(
        FramerCase{"WholeRead", {{kRead}}, {Cut(kRead, 0, 6)}},
        FramerCase{
            "ReadInThreeChunks", {{Cut(kRead, 0, 1)}, {Cut(kRead, 1, 5)}, {Cut(kRead, 5, 8)}}, {Cut(kRead, 0, 6)}},
        FramerCase{
            "WriteMultipleSplitBeforeByteCount", {{Cut(kWrite, 0, 6)}, {Cut(kWrite, 6, 13)}}, {Cut(kWrite, 0, 11)}},
        FramerCase{"BackToBack", {{Join(kRead, kWrite)}}, {Cut(kRead, 0, 6), Cut(kWrite, 0, 11)}},
        FramerCase{"WriteWithoutByteCount", {{Join(kShortWrite, kRead)}}, {Cut(kShortWrite, 0, 10), Cut(kRead, 0, 6)}},
        FramerCase{"WriteWithoutByteCountLikeOne",
                   {{Join(kShortWriteLikeCount, kWrite)}},
                   {Cut(kShortWriteLikeCount, 0, 10), Cut(kWrite, 0, 11)}},
        FramerCase{"WriteWithoutByteCountLikeOneEndsOnSilence",
                   {{kShortWriteLikeCount}, Silence()},
                   {Cut(kShortWriteLikeCount, 0, 10)}},
        FramerCase{"StandardWriteWhoseFirstBytesPassAsTheShortForm",
                   {{kStandardWriteLikeShort}},
                   {Cut(kStandardWriteLikeShort, 0, 11)}},
        FramerCase{"StandardWriteLikeShortInTwoChunks",
                   {{Cut(kStandardWriteLikeShort, 0, 10)}, {Cut(kStandardWriteLikeShort, 10, 13)}},
                   {Cut(kStandardWriteLikeShort, 0, 11)}},
        FramerCase{"BadCheckDroppedNextKept", {{Join(BadCheck(kRead), kRead)}}, {Cut(kRead, 0, 6)}},
        FramerCase{"FragmentDroppedBySilence", {{Cut(kRead, 0, 5)}, Silence(), {kRead}}, {Cut(kRead, 0, 6)}},
        FramerCase{"JunkDroppedBySilence", {{{0x00, 0xFF, 0x13}}, Silence(), {kRead}}, {Cut(kRead, 0, 6)}},
        FramerCase{
            "VendorEndsOnSilence", {{Cut(kVendor, 0, 3)}, {Cut(kVendor, 3, 7)}, Silence()}, {Cut(kVendor, 0, 5)}},
        FramerCase{"VendorWithoutSilenceIsPending", {{kVendor}}, {}},
        FramerCase{"VendorFailingCheckDropped", {{BadCheck(kVendor)}, Silence(), {kRead}}, {Cut(kRead, 0, 6)}},
        FramerCase{"EndlessNoiseDropped", {{Bytes(300, 0xEE)}, Silence(), {kRead}}, {Cut(kRead, 0, 6)}}),
    [](const testing::TestParamInfo<FramerCase>& info) { return std::string(info.param.name); });

}  // namespace
