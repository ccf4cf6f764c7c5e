// Header conversion, the clock frame and the byte-order helpers of the kit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "clock_frame.h"
#include "header_conversion.h"
#include "module_host.h"
#include "platform/byte_order.h"
#include "sim/personalities.h"
#include "truncate_saturated.h"

namespace {

// Instrument-local time is UTC+8 in these tests.
class UtcPlus8 : public testing::Test {
protected:
    // The sign in a POSIX TZ string is reversed, so "CST-8" is eight hours ahead of UTC. tzset
    // makes the C library take up the changed variable, which stays set in the process after the
    // test.
    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
    }
};

// For the sizes used here, up to 60, the values run from 0xA0 to 0xDB without repeating, so a byte
// copied from the wrong offset shows up.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
    return bytes;
}

// Copies the bytes instead of casting the pointer, since an offset need not be aligned for T. The
// value is read in the byte order of the machine running the test.
template <class T>
T At(const std::vector<uint8_t>& bytes, size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

}  // namespace

// Runs each header form to the host's layout and back. The three forms differ in size, and only
// the 60-byte one has room for the 32-byte alias at offset 28.
TEST_F(UtcPlus8, HeaderRoundTripKeepsTheHostFilesBytes) {
    for (const qz_kit::FileHeaderForm form :
         {qz_kit::FileHeaderForm{60, true}, qz_kit::FileHeaderForm{32, false}, qz_kit::FileHeaderForm{28, false}}) {
        SCOPED_TRACE(form.size);
        std::vector<uint8_t> file = Pattern(static_cast<size_t>(form.size));
        // The two local times lie crosswise: the one at offset 16 becomes TimeA and the one at 12
        // becomes TimeB. Distinct values expose a swap. 1700000000 local becomes 1699971200 UTC,
        // 28800 seconds less.
        const int32_t localA = 1'700'000'000, localB = 1'690'000'000;
        std::memcpy(file.data() + 16, &localA, 4);
        std::memcpy(file.data() + 12, &localB, 4);
        const std::vector<uint8_t> original = file;

        _tagQZHostHeader host;
        // The fill value makes a field that the conversion skips distinguishable from one it sets
        // to zero.
        std::memset(&host, 0xEE, sizeof host);
        EXPECT_EQ(qz_kit::FileHeaderToHost(form, 300, &host, file.data()), form.size);
        EXPECT_EQ(host.TimeA, localA - 8 * 3600);
        EXPECT_EQ(host.TimeB, localB - 8 * 3600);
        EXPECT_EQ(host.RecordSize, At<uint16_t>(original, 20));
        EXPECT_EQ(host.Reserved10[0], 0xEE);  // never written
        EXPECT_EQ(host.WordC, At<int32_t>(original, 4));
        EXPECT_EQ(host.WordD, At<int32_t>(original, 8));
        EXPECT_EQ(host.AliasLength, form.hasAlias ? 32 : 0);
        EXPECT_EQ(host.RecordInterval, 300);
        if (form.hasAlias) {
            EXPECT_EQ(std::memcmp(host.Alias, original.data() + 28, 32), 0);
        }

        // The host changes what it owns; offsets 0-3 and 22-27 stay the file's.
        host.RecordSize = 0x1234;
        host.WordC = 77;
        // The way back starts from a copy of the file, because the conversion writes only some
        // offsets and the rest must survive from what was there.
        std::vector<uint8_t> back = file;
        EXPECT_EQ(qz_kit::HostHeaderToFile(form, &host, back.data()), form.size);
        // Both times return to their original local values, so the expected bytes differ from the
        // original only in WordC and RecordSize. 0x1234 is stored low byte first, as 0x34 then
        // 0x12.
        std::vector<uint8_t> expected = original;
        const int32_t wordC = 77;
        std::memcpy(expected.data() + 4, &wordC, 4);
        expected[20] = 0x34;
        expected[21] = 0x12;
        EXPECT_EQ(back, expected);
    }
}

// A null file header still yields the header's size, so a caller can ask for the size alone, and
// the host structure keeps every byte.
TEST_F(UtcPlus8, NullHeadersAreLeftAlone) {
    const qz_kit::FileHeaderForm form{60, true};
    _tagQZHostHeader host;
    std::memset(&host, 0x5A, sizeof host);
    const _tagQZHostHeader before = host;
    EXPECT_EQ(qz_kit::FileHeaderToHost(form, 60, &host, nullptr), 60);
    EXPECT_EQ(qz_kit::HostHeaderToFile(form, &host, nullptr), 60);
    EXPECT_EQ(qz_kit::InitFileHeader(form, {16, 4000, 60}, 0, nullptr), 60);
    EXPECT_EQ(std::memcmp(&host, &before, sizeof host), 0);
}

TEST_F(UtcPlus8, ClockFieldsOfTimesTheInstrumentCanHold) {
    // 2026-03-15 02:20:30 UTC is 10:20:30 at UTC+8.
    const auto fields = qz_kit::LocalClockFields(1773541230);
    // Stops the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(*fields, (std::array<uint8_t, 6>{26, 3, 15, 10, 20, 30}));
    // The second value is 1999-12-31 23:59:59 local, one second before the first year that year -
    // 2000 can express. Ten billion seconds falls in 2286, and 286 does not fit the year byte.
    for (int64_t bad :
         {int64_t{-1}, int64_t{946684800 - 8 * 3600 - 1} /* 1999 local */, INT64_C(10'000'000'000), INT64_MAX}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(qz_kit::LocalClockFields(bad).has_value());
    }
}

// The request counter is checked after each call, so the refused time is shown to have sent
// nothing and the valid one exactly one request.
TEST_F(UtcPlus8, ClockThatCannotBeConvertedSendsNothing) {
    module_host::SimBench bench(module_host::Line::kTcp, sim::ConfigureW54N74x);
    EXPECT_EQ(qz_kit::SetClock(&bench.link, -5, qz_kit::CommonClockFrame), 0);
    EXPECT_EQ(bench.server->RequestsReceived(), 0);
    EXPECT_EQ(qz_kit::SetClock(&bench.link, 1773541230, qz_kit::CommonClockFrame), 1);
    EXPECT_EQ(bench.server->RequestsReceived(), 1);
    // Declared after the bench, so the mutex is released before the bench is destroyed.
    std::lock_guard lock(bench.slave.mutex());
    EXPECT_EQ(
        std::vector<uint8_t>(bench.slave.byteMemory().begin() + 0xF000, bench.slave.byteMemory().begin() + 0xF006),
        (std::vector<uint8_t>{26, 3, 15, 10, 20, 30}));
}

// Byte-swapped exchanges the two bytes inside each 16-bit half, while word-swapped exchanges the
// halves and keeps the bytes within them in order.
TEST(ByteOrder, FourOrdersOfA32BitValue) {
    const uint8_t b[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(platform::Assemble32(b, platform::WordOrder::kBigEndian), 0x11223344u);
    EXPECT_EQ(platform::Assemble32(b, platform::WordOrder::kLittleEndian), 0x44332211u);
    EXPECT_EQ(platform::Assemble32(b, platform::WordOrder::kByteSwapped), 0x22114433u);
    EXPECT_EQ(platform::Assemble32(b, platform::WordOrder::kWordSwapped), 0x33441122u);
}

TEST(ByteOrder, DeviceValuesSaturateAndNanIsNoValue) {
    EXPECT_EQ(qz_kit::TruncateSaturated<int32_t>(-12.9), -12);
    EXPECT_EQ(qz_kit::TruncateSaturated<int32_t>(1e12), INT32_MAX);
    EXPECT_EQ(qz_kit::TruncateSaturated<int32_t>(-1e12), INT32_MIN);
    EXPECT_EQ(qz_kit::TruncateSaturated<uint32_t>(-5.0), 0u);
    // INT64_MAX has no exact double and rounds up to 2^63, so the helper must saturate at equality
    // too, before the cast could overflow.
    EXPECT_EQ(qz_kit::TruncateSaturated<int64_t>(1e300), INT64_MAX);
    EXPECT_FALSE(qz_kit::TruncateSaturated<int32_t>(std::nan("")).has_value());
}
