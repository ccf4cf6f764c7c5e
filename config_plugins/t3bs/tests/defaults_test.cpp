// Every T3BS model's factory configuration read back at its own offsets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "t3bs_models.h"
#include "t3bs_places.h"
#include "t3bs_texts.h"
#include "tseries_device.h"

namespace {

using t3bs_test::AllPlaces;
using t3bs_test::Places;

// Checks the bytes InitDefault writes into a device's image against literal values, at the offsets
// each model's Places row gives. Field copies a byte range out of the image, Text builds the
// zero-padded field it should equal, and AllZero covers blocks the defaults leave empty. The first
// test walks the models with the English texts; the second reads three texts of one model built
// with the Chinese table. Each device is built anew, so nothing carries over between models.
std::vector<uint8_t> Field(const tseries::Image& image, std::size_t at, std::size_t bytes) {
    const auto field = image.Bytes(at, bytes);
    return {field.begin(), field.end()};
}

// Padding to the full width makes a comparison cover the bytes behind the text too: Text("%", 10)
// is one character and nine zeros. A text longer than the field would be cut without a terminator.
std::vector<uint8_t> Text(std::string_view text, std::size_t bytes) {
    std::vector<uint8_t> field(text.begin(), text.end());
    field.resize(bytes, 0);
    return field;
}

bool AllZero(const tseries::Image& image, std::size_t at, std::size_t bytes) {
    for (const uint8_t b : image.Bytes(at, bytes))
        if (b != 0) return false;
    return true;
}

TEST(T3BSDefaults, EveryModelReadsBackItsFactoryConfiguration) {
    for (const Places& p : AllPlaces()) {
        SCOPED_TRACE(p.model->code);
        tseries::Device device(*p.model, t3bs::EnglishTexts());
        // A failed assertion leaves the whole test, so the models after this one go unchecked.
        ASSERT_EQ(device.InitDefault(), 1);
        const tseries::Image& image = device.image();
        EXPECT_EQ(Field(image, 0, 2), (std::vector<uint8_t>{1, 8}));
        EXPECT_EQ(Field(image, 12, 2), (std::vector<uint8_t>{1, 8}));
        EXPECT_EQ(device.ChannelCount(), 16);

        EXPECT_EQ(Field(image, p.system, 19), Text("Alias", 19));
        EXPECT_EQ(image.Get<uint16_t>(p.record), 2);
        EXPECT_EQ(image.U8(p.record + 8), 5);

        for (int c = 0; c < 16; ++c) {
            // The stride differs by form, 48 or 50 bytes, while the offsets up to 47 are shared.
            const std::size_t in = p.input + p.inputBytes * std::size_t(c);
            EXPECT_EQ(Field(image, in, 16), Text("Channel" + std::to_string(c + 1), 16)) << c;
            EXPECT_EQ(Field(image, in + 16, 10), Text("%", 10));
            // Two decimals: the 10000 at offset 42 reads 100.00.
            EXPECT_EQ(image.U8(in + 29), 2);
            EXPECT_EQ(image.U8(in + 32), 3);
            EXPECT_EQ(image.Get<int16_t>(in + 36), 4000);
            EXPECT_EQ(image.Get<int16_t>(in + 38), 20000);
            EXPECT_EQ(image.Get<int16_t>(in + 40), 0);
            EXPECT_EQ(image.Get<int16_t>(in + 42), 10000);
            EXPECT_EQ(image.Get<int16_t>(in + 44), 100);
            EXPECT_EQ(image.Get<int16_t>(in + 46), 0);
            // k reads 1.00 where the record keeps k's decimals, T3BS552 too.
            if (p.inputBytes == 50) {
                // In a 48-byte record this offset would already be the next channel's first byte.
                EXPECT_EQ(image.U8(in + 48), 2);
            }
            const std::size_t alarm = p.alarm + 28 * std::size_t(c);
            EXPECT_EQ(Field(image, alarm, 3), (std::vector<uint8_t>{0, 1, 1}));
            EXPECT_FLOAT_EQ(image.Get<float>(p.report + 64 + 12 * std::size_t(c)), 1.0f);
        }
        EXPECT_EQ(image.U8(p.display), 10);
        for (int k = 0; k < 36; ++k) {
            // Six groups of 28 bytes follow a 4-byte head, each with its own 4-byte head and six
            // 4-byte entries. Entry k = 7 is the second of the second group: 4 + 28 + 4 + 4 = 40.
            const std::size_t entry = p.display + 4 + 28 * std::size_t(k / 6) + 4 + 4 * std::size_t(k % 6);
            // Only the first 16 of the 36 entries name a channel, counted from 1; the rest hold 0.
            EXPECT_EQ(image.U8(entry), k < 16 ? k + 1 : 0) << k;
            EXPECT_EQ(image.U8(entry + 1), k % 10) << k;
            EXPECT_EQ(image.U8(entry + 2), k < 16 ? 1 : 0) << k;
        }
        EXPECT_EQ(Field(image, p.report, 9), Text("Shift 1", 9));
        // The names are nine bytes apart, so the fifth starts at 4 * 9 = 36.
        EXPECT_EQ(Field(image, p.report + 36, 9), Text("Shift 5", 9));
        EXPECT_EQ(image.U8(p.report + 55), 3);
        EXPECT_EQ(image.U8(p.report + 57), 2);

        // The fields up to offset 37 exist only in the 40-byte block; otherwise just the first
        // eight bytes are compared.
        if (p.commBytes == 40) {
            EXPECT_EQ(Field(image, p.comm, 2), (std::vector<uint8_t>{1, 1}));
            EXPECT_EQ(image.Get<uint32_t>(p.comm + 4), 9600u);
            EXPECT_EQ(image.Get<uint32_t>(p.comm + 12), 9600u);
            EXPECT_EQ(Field(image, p.comm + 20, 12),
                      (std::vector<uint8_t>{192, 168, 1, 100, 255, 255, 255, 0, 192, 168, 1, 1}));
            EXPECT_EQ(image.Get<uint16_t>(p.comm + 32), 502);
            EXPECT_EQ(image.Get<uint16_t>(p.comm + 34), 60);
            EXPECT_EQ(image.Get<uint16_t>(p.comm + 36), 4);
        } else {
            EXPECT_EQ(Field(image, p.comm, 8), (std::vector<uint8_t>{1, 1, 0, 0, 0x00, 0xC2, 0x01, 0x00}));
        }
        // This block ignores the text table: its Chinese text is expected with the English texts
        // as well.
        EXPECT_EQ(Field(image, p.deviceInfo, 10), (std::vector<uint8_t>{0xFF, 0, 0, 0, 12, 0, 1, 1, 8, 8}));
        // "智能仪表生产厂家" in code page 936, then the placeholder part number.
        EXPECT_EQ(Field(image, p.deviceInfo + 10, 17),
                  (std::vector<uint8_t>{0xD6, 0xC7, 0xC4, 0xDC, 0xD2, 0xC7, 0xB1, 0xED, 0xC9, 0xFA, 0xB2, 0xFA, 0xB3,
                                        0xA7, 0xBC, 0xD2, 0}));
        EXPECT_EQ(Field(image, p.deviceInfo + 46, 7), Text("123456", 7));
        // Print, output and description blocks keep their zeros.
        EXPECT_TRUE(AllZero(image, p.print, 8));
        EXPECT_TRUE(AllZero(image, p.output, 8 * std::size_t(p.outputs)));
        EXPECT_TRUE(AllZero(image, p.description, 1600));
        // Offset 0 marks a form without calibration records.
        if (p.calibration != 0) {
            EXPECT_TRUE(AllZero(image, p.calibration, 736));
        }
    }
}

// The Chinese builds write their own texts in code page 936.
TEST(T3BSDefaults, ChineseTextsAreCodePage936) {
    const Places& p = t3bs_test::PlacesOf(t3bs::kT3BS557);
    tseries::Device device(*p.model, t3bs::ChineseTexts());
    ASSERT_EQ(device.InitDefault(), 1);
    const tseries::Image& image = device.image();
    EXPECT_EQ(Field(image, p.system, 9), (std::vector<uint8_t>{0xC9, 0xE8, 0xB1, 0xB8, 0xC3, 0xFB, 0xB3, 0xC6, 0}));
    // T3BS557 has 48-byte input records, so 48 * 15 is the sixteenth channel. Its name takes two
    // double-byte characters, two digits and a terminator, seven bytes.
    EXPECT_EQ(Field(image, p.input + 48 * 15, 7), (std::vector<uint8_t>{0xCD, 0xA8, 0xB5, 0xC0, '1', '6', 0}));
    EXPECT_EQ(Field(image, p.report, 5), (std::vector<uint8_t>{0xBC, 0xD7, 0xB0, 0xE0, 0}));
}

}  // namespace
