// The factory configuration of every T7BS and T9BS model in both builds,
// read back at the model's offsets against the values of the instrument's
// documentation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_cases.h"
#include "tseries_device.h"

namespace {

using t7bs_t9bs_test::kModels;
using t7bs_t9bs_test::ModelCase;

// Checks the factory defaults by reading raw bytes, integers and texts from a device's image at
// the offsets that model_cases.h lists. The first test initialises a new device for each model and
// language and goes through the blocks in turn; the second writes some bytes first and initialises
// afterwards. Expected values are literals and the offsets come from the case table, so neither is
// taken from the layouts under test. Bytes copies a range into a vector so that it compares with a
// literal list and prints on failure.
std::vector<uint8_t> Bytes(const tseries::Image& image, std::size_t at, std::size_t count) {
    const auto bytes = image.Bytes(at, count);
    return {bytes.begin(), bytes.end()};
}

TEST(Defaults, EveryModelAndBuildReadsBackTheFactoryConfiguration) {
    for (const ModelCase& c : kModels) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(t7bs_t9bs_test::NameOf(c, english));
            tseries::Device device(*c.model, c.Texts(english));
            // An ASSERT leaves the whole test, so a failure here also skips the models that
            // follow.
            ASSERT_EQ(device.InitDefault(), 1);
            const tseries::Image& image = device.image();
            // One card of four extension inputs, or two analog cards of eight.
            if (c.t7bs) {
                EXPECT_EQ(Bytes(image, 0, 2), (std::vector<uint8_t>{4, 4}));
            } else {
                EXPECT_EQ(Bytes(image, 0, 2), (std::vector<uint8_t>{1, 8}));
                EXPECT_EQ(Bytes(image, 12, 2), (std::vector<uint8_t>{1, 8}));
            }
            EXPECT_EQ(device.ChannelCount(), c.Channels());
            EXPECT_EQ(image.Text(c.system, 16), english ? "Alias" : "设备名称");
            EXPECT_EQ(image.Get<int16_t>(c.system + 16), 0);
            EXPECT_EQ(image.U8(c.system + 18), 0);
            EXPECT_EQ(image.Get<uint16_t>(c.record), 2);
            // Power on in either list.
            EXPECT_EQ(image.U8(c.record + 8), c.t7bs ? 4 : 5);
            for (int n = 0; n < c.Channels(); ++n) {
                // Records lie back to back: the second channel of a 56-byte model starts at 64 +
                // 56 = 120.
                const std::size_t in = c.input + c.inputBytes * n;
                EXPECT_EQ(image.Text(in, 16), (english ? "Channel" : "通道") + std::to_string(n + 1));
                EXPECT_EQ(image.Text(in + 16, 10), "%");
                EXPECT_EQ(image.U8(in + 29), 2);
                EXPECT_EQ(image.U8(in + 32), 3);
                EXPECT_EQ(image.Get<int16_t>(in + 36), 4000);
                EXPECT_EQ(image.Get<int16_t>(in + 38), 20000);
                EXPECT_EQ(image.Get<int16_t>(in + 40), 0);
                EXPECT_EQ(image.Get<int16_t>(in + 42), 10000);
                EXPECT_EQ(image.Get<int16_t>(in + 44), 100);
                EXPECT_EQ(image.Get<int16_t>(in + 46), 0);
                // The 56-byte and 50-byte records keep decimals for k, at different offsets. Two
                // decimals make the 100 counts above read 1.00.
                if (c.inputBytes == 56) {
                    EXPECT_EQ(image.U8(in + 53), 2);
                }
                if (c.inputBytes == 50) {
                    EXPECT_EQ(image.U8(in + 48), 2);
                }
                // Alarm records are 28 bytes apart in both families, whatever the input record's
                // size.
                EXPECT_EQ(Bytes(image, c.alarm + 28 * n + 1, 2), (std::vector<uint8_t>{1, 1}));
                EXPECT_FLOAT_EQ(image.Get<float>(c.report + 64 + 12 * n), 1.0f);
            }
            // Display: level 10, entries 1 .. channels in order, every entry a colour.
            EXPECT_EQ(image.U8(c.display), 10);
            const int entries = c.t7bs ? 4 : 6;
            const std::size_t groupBytes = c.t7bs ? 20 : 28;
            for (int e = 0; e < entries * entries; ++e) {
                // Each group is a 4-byte head and 4 bytes per entry, after the block's own 4
                // bytes. For T9BS, e = 5 is the sixth entry of the first group: 4 + 0 + 4 + 20 =
                // 28, holding channel 6.
                const std::size_t at = c.display + 4 + groupBytes * (e / entries) + 4 + 4 * (e % entries);
                // There are more entries than channels, 16 to 4 or 36 to 16; those left over hold
                // 0 and are switched off.
                EXPECT_EQ(image.U8(at), e < c.Channels() ? e + 1 : 0) << e;
                // Colours repeat after ten, so entry 12 has colour 2.
                EXPECT_EQ(image.U8(at + 1), e % 10) << e;
                EXPECT_EQ(image.U8(at + 2), e < c.Channels() ? 1 : 0) << e;
            }
            EXPECT_EQ(image.Text(c.report, 9), english ? "Shift 1" : "甲班");
            // Shift names take 9 bytes each, which puts the fifth at 4 * 9 = 36.
            EXPECT_EQ(image.Text(c.report + 36, 9), english ? "Shift 5" : "戊班");
            EXPECT_EQ(image.U8(c.report + 55), 3);
            EXPECT_EQ(image.U8(c.report + 57), 2);
            EXPECT_EQ(Bytes(image, c.comm, 3), (std::vector<uint8_t>{1, 1, 0}));
            if (c.commBytes == 8) {
                EXPECT_EQ(image.Get<uint32_t>(c.comm + 4), 115200u);
            } else {
                EXPECT_EQ(image.Get<uint32_t>(c.comm + 4), 9600u);
                EXPECT_EQ(image.U8(c.comm + 8), 0);
                EXPECT_EQ(image.Get<uint32_t>(c.comm + 12), 9600u);
                EXPECT_EQ(image.U8(c.comm + 16), 0);
                // A private address with its gateway in the same /24.
                EXPECT_EQ(image.U8(c.comm + 20), 192);
                // The first three bytes are compared with each other, not with literals: under the
                // mask below they are the network part, which address and gateway must share.
                EXPECT_EQ(Bytes(image, c.comm + 20, 3), Bytes(image, c.comm + 28, 3));
                EXPECT_EQ(Bytes(image, c.comm + 24, 4), (std::vector<uint8_t>{255, 255, 255, 0}));
                EXPECT_EQ(image.Get<uint16_t>(c.comm + 32), 502);
                EXPECT_EQ(image.Get<uint16_t>(c.comm + 34), 60);
                EXPECT_EQ(image.Get<uint16_t>(c.comm + 36), 4);
            }
            // Offset 0 marks a model without the block; reading on would test the start of the
            // image instead.
            if (c.info != 0) {
                EXPECT_EQ(image.U8(c.info), 0xFF);
                EXPECT_EQ(image.U8(c.info + 4), 2);
                EXPECT_EQ(image.U8(c.info + 6), 4);
                EXPECT_EQ(image.U8(c.info + 8), 4);
                // The placeholder description in code page 936, then a zero.
                EXPECT_EQ(Bytes(image, c.info + 10, 2), (std::vector<uint8_t>{0xD6, 0xC7}));
                // Eight characters of two bytes fill offsets 10 to 25, so the terminator is at 26.
                EXPECT_EQ(image.U8(c.info + 26), 0);
                EXPECT_EQ(image.Text(c.info + 10, 36), "智能仪表生产厂家");
                EXPECT_EQ(image.Text(c.info + 46, 18), "123456");
            }
        }
    }
}

// The defaults write their fields over what the image holds and keep the rest.
TEST(Defaults, AnUploadedImageKeepsWhatTheDefaultsDoNotName) {
    for (const ModelCase& c : kModels) {
        SCOPED_TRACE(c.model->code);
        tseries::Device device(*c.model, c.Texts(true));
        tseries::Image& image = device.image();
        // These bytes have to be set before InitDefault runs, since the test is about what
        // survives it.
        image.SetU8(c.record + 2, 3);
        image.SetU8(c.output, 2);
        image.SetU8(c.print + 1, 1);
        device.InitDefault();
        EXPECT_EQ(image.U8(c.record + 2), 3);
        EXPECT_EQ(image.U8(c.output), 2);
        EXPECT_EQ(image.U8(c.print + 1), 1);
    }
}

}  // namespace
