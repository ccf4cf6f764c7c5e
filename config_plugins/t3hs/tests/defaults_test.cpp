// The factory configuration of every T3HS and T9HS model, read back at the
// model's own offsets.
#include <gtest/gtest.h>

#include <string>

#include "t3hs_test_models.h"
#include "t3hs_texts.h"
#include "tseries_device.h"

namespace {

using t3hs_test::Expected;
using t3hs_test::Group;

TEST(Defaults, EveryModelReadsBackItsFactoryValues) {
    // The offsets come from the expectation table, not from the model's layout, so a shifted
    // layout shows up as wrong values here.
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        tseries::Device device(*m.model, t3hs::EnglishTexts());
        // ASSERT ends the whole test at the first model that fails to initialise, because the
        // reads below mean nothing without the defaults.
        ASSERT_EQ(device.InitDefault(), 1);
        const tseries::Image& image = device.image();
        // Two cards of eight inputs.
        EXPECT_EQ(image.U8(0), 1);
        EXPECT_EQ(image.U8(1), 8);
        EXPECT_EQ(image.U8(12), 1);
        EXPECT_EQ(image.U8(13), 8);
        // The count is the sum over both cards, 8 + 8, with the second card's bytes 12 after the
        // first's.
        EXPECT_EQ(device.ChannelCount(), 16);
        EXPECT_EQ(image.Text(m.system, 16), "Alias");
        EXPECT_EQ(image.U8(m.system + 18), 0);
        EXPECT_EQ(image.U8(m.record), 1);  // 2 s
        // The first and last channel stand for all sixteen. Records are 48 bytes apart, so channel
        // index 15 starts at input + 720; a wrong record size would show there and not at index 0.
        for (int ch : {0, 15}) {
            const std::size_t at = m.input + 48 * static_cast<std::size_t>(ch);
            EXPECT_EQ(image.Text(at, 16), "Channel" + std::to_string(ch + 1));
            EXPECT_EQ(image.Text(at + 16, 10), "%");
            EXPECT_EQ(image.U8(at + 27), 0);
            EXPECT_EQ(image.U8(at + 28), 0);
            EXPECT_EQ(image.U8(at + 29), 2);
            EXPECT_EQ(image.U8(at + 32), 3);
            // Byte 33 is the one input default that depends on the model's group: 2 in groups A
            // and B, 0 in the others.
            const bool ownKDecimals = m.group == Group::A || m.group == Group::B;
            EXPECT_EQ(image.U8(at + 33), ownKDecimals ? 2 : 0);
            EXPECT_EQ(image.Get<int16_t>(at + 36), 4000);
            EXPECT_EQ(image.Get<int16_t>(at + 38), 20000);
            EXPECT_EQ(image.Get<int16_t>(at + 40), 0);
            EXPECT_EQ(image.Get<int16_t>(at + 42), 10000);
            EXPECT_EQ(image.Get<int16_t>(at + 44), 100);
            EXPECT_EQ(image.Get<int16_t>(at + 46), 0);
            EXPECT_EQ(image.U8(m.alarm + 24 * static_cast<std::size_t>(ch) + 1), 1);
            EXPECT_EQ(image.U8(m.alarm + 24 * static_cast<std::size_t>(ch) + 2), 1);
        }
        // Display: brightness 10, entry j of 36 shows channel j + 1 while there
        // is one, every entry colour j % 10; the in-use flags wait for a download.
        EXPECT_EQ(image.U8(m.display), 10);
        for (int j = 0; j < 36; ++j) {
            // Four bytes lead the block, then come six groups of 28 bytes: a head of 4 and six
            // entries of 4. Entry 15 is in group 2 at place 3, so it lies at 4 + 56 + 4 + 12 = 76.
            const std::size_t entry = m.display + 4 + 28 * static_cast<std::size_t>(j / 6) + 4 + 4 * (j % 6);
            EXPECT_EQ(image.U8(entry), j < 16 ? j + 1 : 0) << j;
            EXPECT_EQ(image.U8(entry + 1), j % 10) << j;
            EXPECT_EQ(image.U8(entry + 2), j < 16 ? 1 : 0) << j;
        }
        // The first byte of group 0's head stays 0 although its entries are already filled.
        EXPECT_EQ(image.U8(m.display + 4), 0);
        // A shift count of 0, with which the report page enables none of its shift rows.
        EXPECT_EQ(image.U8(m.report), 0);
        for (int loop : {0, 15}) {
            // Loops are 64 bytes apart, so for index 15 this is flow + 960 + 40.
            const std::size_t at = m.flow + 64 * static_cast<std::size_t>(loop) + 40;
            EXPECT_EQ(image.Get<int16_t>(at), 1013);
            EXPECT_EQ(image.U8(at + 2), 4);
        }
        EXPECT_EQ(image.U8(m.comm), 1);
        EXPECT_EQ(image.U8(m.comm + 1), 1);
        // The block's size tells the two communication layouts apart: the 40-byte one has two
        // rates, at bytes 4 and 12, the other is checked for one at byte 4. 115200 does not fit 16
        // bits, hence the 32-bit reads.
        if (m.commBytes == 40) {
            EXPECT_EQ(image.Get<uint32_t>(m.comm + 4), 9600u);
            EXPECT_EQ(image.Get<uint32_t>(m.comm + 12), 9600u);
            EXPECT_EQ(image.U8(m.comm + 24), 255);
            EXPECT_EQ(image.U8(m.comm + 27), 0);
            // The two bytes are compared with each other only, so the test does not fix their
            // value.
            EXPECT_EQ(image.U8(m.comm + 20), image.U8(m.comm + 28));  // one subnet
            EXPECT_EQ(image.Get<uint16_t>(m.comm + 32), 502);
            EXPECT_EQ(image.Get<uint16_t>(m.comm + 34), 60);
            EXPECT_EQ(image.Get<uint16_t>(m.comm + 36), 4);
        } else {
            EXPECT_EQ(image.U8(m.comm + 2), 0);
            EXPECT_EQ(image.Get<uint32_t>(m.comm + 4), 115200u);
        }
    }
}

// Nothing beyond the named fields: a fresh image keeps zero elsewhere, so the
// bytes of the system block after the language and the input records' filter
// and cut stay 0.
TEST(Defaults, OnlyTheNamedBytesAreSet) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        tseries::Device device(*m.model, t3hs::ChineseTexts());
        device.InitDefault();
        const tseries::Image& image = device.image();
        // The default names come from the text table given to the device, so this build's differ
        // from the English ones above.
        EXPECT_EQ(image.Text(m.system, 16), "\u8bbe\u5907\u540d\u79f0");
        EXPECT_EQ(image.Text(m.input, 16),
                  "\u901a\u9053"
                  "1");
        // The second condition stops the loop where the record block begins, since its byte 0 is 1
        // by default and would fail the check.
        for (std::size_t b = 19; b < 24 && m.record > m.system + b; ++b) EXPECT_EQ(image.U8(m.system + b), 0) << b;
        // Starts at 1 because byte 0 holds the interval. Byte 2 is among those checked, so
        // automatic backup is off by default.
        for (std::size_t b = 1; b < m.recordBytes; ++b) EXPECT_EQ(image.U8(m.record + b), 0) << b;
        // Bytes 30 and 34 to 35 are ones the test above leaves out, checked here for the first
        // channel only.
        EXPECT_EQ(image.U8(m.input + 30), 0);
        EXPECT_EQ(image.Get<uint16_t>(m.input + 34), 0);
        EXPECT_EQ(image.U8(m.report + 1), 0);
    }
}

}  // namespace
