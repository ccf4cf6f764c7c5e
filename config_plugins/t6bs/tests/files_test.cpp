// Configuration files and defaults of the five models: lengths checked on load
// and save, the channel count bounded, and the factory configuration against
// values written from the instrument's tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "layout.h"
#include "platform/codepage.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"
#include "tseries_device.h"

namespace {

using t6bs::kT6BS770;
using t6bs::kT6BS772;
using t6bs::kT6BS776;
using t6bs::kT6BS778;
using t6bs::kT6BS779;

// The configuration size the host is told and the bytes of it that are the image. For T6BS776 the
// last 8192 - 8104 = 88 bytes are padding, for T6BS779 6144 - 5896 = 248, and where both numbers
// agree there is none.
struct Sizes {
    const tseries::Model* model;
    int configSize;
    int copied;
};

const Sizes kSizes[] = {
    {&kT6BS776, 8192, 8104}, {&kT6BS770, 8192, 8104}, {&kT6BS778, 5896, 5896},
    {&kT6BS772, 5896, 5896}, {&kT6BS779, 6144, 5896},
};

TEST(T6BSFiles, LoadAndSaveCopyTheImageWithinTheBufferGiven) {
    for (const Sizes& s : kSizes) {
        tseries::Device device(*s.model, t6bs::EnglishTexts());
        EXPECT_EQ(device.GetConfigSize(), s.configSize) << s.model->code;
        std::vector<char> file(static_cast<size_t>(s.configSize));
        // Steps of 13 repeat only after 256 bytes, so a copy shifted by a few bytes would not
        // compare equal. Byte 100 becomes 1301 modulo 256 = 21, which matters for the check on it
        // below.
        for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 13 + 1);
        // A file shorter than the image is refused and changes nothing.
        EXPECT_EQ(device.LoadFromBuffer(file.data(), static_cast<unsigned>(s.copied - 1)), 0) << s.model->code;
        // The image of a new device is zero here and the file has 21, so a 0 shows that the
        // refused load copied nothing to this place.
        EXPECT_EQ(device.image().U8(100), 0);
        // The length alone would be enough; the null buffer is what makes the load return 0.
        EXPECT_EQ(device.LoadFromBuffer(nullptr, 100000), 0);
        // The result is the number of bytes taken into the image, not the length of the file: 8104
        // for a T6BS776 file of 8192 bytes.
        EXPECT_EQ(device.LoadFromBuffer(file.data(), static_cast<unsigned>(file.size())), s.copied) << s.model->code;
        EXPECT_EQ(std::memcmp(device.image().All().data(), file.data(), static_cast<size_t>(s.copied)), 0);

        // A save into a buffer too small is refused and writes nothing.
        std::vector<char> saved(static_cast<size_t>(s.configSize) + 4, '\x77');
        EXPECT_EQ(device.SaveToBuffer(saved.data(), static_cast<unsigned>(s.copied - 1)), 0);
        EXPECT_EQ(saved[0], '\x77');
        // A whole file carries the image and zeros up to the configuration size, no more.
        EXPECT_EQ(device.SaveToBuffer(saved.data(), static_cast<unsigned>(s.configSize)), s.copied);
        EXPECT_EQ(std::memcmp(saved.data(), file.data(), static_cast<size_t>(s.copied)), 0);
        // The marker must have been replaced by zeros here. For models without padding the loop
        // does not run.
        for (int i = s.copied; i < s.configSize; ++i) ASSERT_EQ(saved[static_cast<size_t>(i)], 0) << i;
        // The first byte past the length given still has its marker.
        EXPECT_EQ(saved[static_cast<size_t>(s.configSize)], '\x77');
    }
}

// Each row fills the six card slots and gives the count expected from them. The same cards give 24
// channels on T6BS776 and 16 on T6BS778, so the model decides which card types count.
TEST(T6BSFiles, TheChannelCountComesFromTheInputCardsAndStaysWithinTheImage) {
    const struct {
        const tseries::Model* model;
        // Per slot the card's type and its number of channels.
        uint8_t slots[6][2];
        int channels;
    } cases[] = {
        {&kT6BS776, {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {0, 8}}, 24},
        {&kT6BS778, {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {0, 8}}, 16},
        {&kT6BS776, {{1, 255}, {1, 255}, {3, 255}, {5, 255}, {1, 255}, {1, 255}}, 48},
        {&kT6BS779, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0},
    };
    for (const auto& c : cases) {
        tseries::Device device(*c.model, t6bs::EnglishTexts());
        for (size_t s = 0; s < 6; ++s) {
            // A slot record is 12 bytes long, with the type in its first byte and the channel
            // number in its second.
            device.image().SetU8(12 * s, c.slots[s][0]);
            device.image().SetU8(12 * s + 1, c.slots[s][1]);
        }
        EXPECT_EQ(device.ChannelCount(), c.channels) << c.model->code;
        device.InitDefault();  // runs over the 48 channels it then has
        // The defaults replace the slots written above, so even the device without any card ends
        // with 48 channels.
        EXPECT_EQ(device.ChannelCount(), 48);
    }
}

// The factory configuration, from the instrument's tables.
TEST(T6BSDefaults, AFreshInstrumentGetsTheFactoryConfiguration) {
    using namespace t6bs;
    using namespace t6bs_test;
    // Both languages are tried on one model of each generation. Texts depend on the language, and
    // the display byte checked further down depends on the model.
    for (const bool chinese : {false, true}) {
        for (const tseries::Model* model : {&kT6BS776, &kT6BS778}) {
            tseries::Device device(*model, chinese ? ChineseTexts() : EnglishTexts());
            EXPECT_EQ(device.InitDefault(), 1);
            const tseries::Image& image = device.image();
            const std::string channel = chinese ? "通道" : "Channel";
            EXPECT_EQ(device.ChannelCount(), 48);
            EXPECT_EQ(image.Text(kSystemAt, 16), chinese ? "设备名称" : "Alias");
            EXPECT_EQ(image.Get<uint16_t>(kRecordAt), 2);
            EXPECT_EQ(image.U8(kRecordAt + 8), 5);
            // The first and the last channel are enough to show that the loop covers the whole
            // table with the right record lengths.
            for (int n : {0, 47}) {
                // Input records are 48 bytes long, so channel 48 (n = 47) starts 2256 bytes into
                // the table.
                const size_t at = kInputAt + 48 * size_t(n);
                EXPECT_EQ(image.Text(at, 16), channel + std::to_string(n + 1));
                EXPECT_EQ(image.Text(at + 16, 9), "%");
                EXPECT_EQ(image.U8(at + 29), 2);                // precision
                EXPECT_EQ(image.Get<int16_t>(at + 44), 100);    // k = 1.00
                EXPECT_EQ(image.U8(at + 25), 2);                // k's decimals
                EXPECT_EQ(image.U8(at + 32), 3);                // burnout "-.--"
                EXPECT_EQ(image.Get<int16_t>(at + 36), 4000);   // 4.000 mA
                EXPECT_EQ(image.Get<int16_t>(at + 38), 20000);  // 20.000 mA
                EXPECT_EQ(image.Get<int16_t>(at + 40), 0);      // 0.00
                EXPECT_EQ(image.Get<int16_t>(at + 42), 10000);  // 100.00
                EXPECT_EQ(image.U8(kAlarmAt + 28 * size_t(n) + 1), 1);
                EXPECT_EQ(image.U8(kAlarmAt + 28 * size_t(n) + 2), 1);
                // The report block has 60 bytes of its own before the channel records of 12 bytes.
                // For n = 47 the factor lies at 60 + 564 + 4 = 628.
                EXPECT_EQ(image.Get<float>(kReportAt + 60 + 12 * size_t(n) + 4), 1.0f);
            }
            EXPECT_EQ(image.U8(kDisplayAt), model == &kT6BS776 ? 100 : 10);  // the new generation's 100 %
            // A group is 4 bytes of head and eight entries of 4 bytes, 36 in all. Entry m of group
            // g is number n = 8 * g + m, counted from zero.
            const auto entry = [&](int g, int m) { return kDisplayAt + 4 + 36 * size_t(g) + 4 + 4 * size_t(m); };
            // Here n = 5 * 8 + 7 = 47. The entry stores the channel counted from 1, so 0 is left
            // to mean none.
            EXPECT_EQ(image.U8(entry(5, 7)), 48);
            EXPECT_EQ(image.U8(entry(6, 7)), 0);      // n = 55: no channel
            // The three colours checked equal n modulo 10: 55 gives 5, 10 gives 0 and 11 gives 1.
            // An entry without a channel still gets its colour.
            EXPECT_EQ(image.U8(entry(6, 7) + 1), 5);  // its colour
            EXPECT_EQ(image.U8(entry(1, 2) + 1), 0);  // n = 10
            EXPECT_EQ(image.U8(entry(1, 3) + 1), 1);
            EXPECT_EQ(image.U8(entry(0, 0) + 2), 1);
            EXPECT_EQ(image.Text(kReportAt, 9), chinese ? "甲班" : "Shift 1");
            // Shift names take 9 bytes each, so the fifth begins at 4 * 9 = 36.
            EXPECT_EQ(image.Text(kReportAt + 36, 9), chinese ? "戊班" : "Shift 5");
            EXPECT_EQ(image.U8(kReportAt + 55), 3);
            EXPECT_EQ(image.U8(kReportAt + 57), 2);
            EXPECT_EQ(image.U8(kCommAt), 1);
            EXPECT_EQ(image.U8(kCommAt + 1), 1);
            EXPECT_EQ(image.Get<uint32_t>(kCommAt + 4), 9600u);
            EXPECT_EQ(image.Get<uint32_t>(kCommAt + 8), 1u);
            EXPECT_EQ(image.U8(kCommAt + 16), 255);
            EXPECT_EQ(image.U8(kCommAt + 19), 0);
            EXPECT_EQ(image.Get<uint16_t>(kCommAt + 32), 502);
            EXPECT_EQ(image.Get<uint16_t>(kCommAt + 34), 60);
            // The first and the last of 16 loops, with 64 bytes per loop.
            for (int loop : {0, 15}) {
                const size_t at = kFlowAt + 64 * size_t(loop);
                EXPECT_EQ(image.U8(at + 1), 1);
                EXPECT_EQ(image.U8(at + 7), 100);
                EXPECT_EQ(image.U8(at + 13), 1);
                EXPECT_EQ(image.U8(at + 16), 2);
                EXPECT_EQ(image.Get<uint32_t>(at + 36), 40u);
                EXPECT_EQ(image.Get<uint32_t>(at + 40), 1u);
                EXPECT_EQ(image.Get<uint32_t>(at + 44), 1u);
                EXPECT_EQ(image.Get<uint32_t>(at + 48), 1205u);
            }
        }
    }
}

// Texts reach the instrument as code page 936 whatever the PC's locale.
TEST(T6BSDefaults, ChineseTextsAreCodePage936) {
    tseries::Device device(kT6BS776, t6bs::ChineseTexts());
    device.InitDefault();
    const auto tag = device.image().Bytes(t6bs_test::kInputAt, 6);
    // Two bytes for each of the two Chinese characters, then the digit and the terminating zero.
    // In UTF-8 the characters alone would fill all six bytes.
    EXPECT_EQ(std::vector<uint8_t>(tag.begin(), tag.end()), (std::vector<uint8_t>{0xCD, 0xA8, 0xB5, 0xC0, '1', 0}));
}

// After an upload the defaults keep each channel's signal type, with its own
// ranges; a type the tables do not hold starts again at 4-20 mA.
TEST(T6BSDefaults, RangesFollowTheStoredSignalType) {
    // The first two values are stored before the defaults run; the others are what must be in the
    // record afterwards. In the rows with a known signal the view range equals the signal range.
    // In the fallback rows the view range is 0 to 10000, which is 0.00 to 100.00.
    const struct {
        uint8_t channelType, signalType;
        int16_t signalLow, signalHigh, viewLow, viewHigh;
        uint8_t channelTypeAfter, signalTypeAfter;
    } cases[] = {
        {4, 19, -2000, 13720, -2000, 13720, 4, 19},  // TC K
        {5, 10, -2000, 6500, -2000, 6500, 5, 10},    // RTD PT100
        {4, 200, 4000, 20000, 0, 10000, 0, 0},       // no such signal
        {42, 1, 4000, 20000, 0, 10000, 0, 0},        // no such channel type
    };
    for (const auto& c : cases) {
        tseries::Device device(kT6BS776, t6bs::EnglishTexts());
        // Only channel 1 is prepared, and it has to be done before InitDefault, which reads these
        // two bytes to choose the ranges.
        device.image().SetU8(t6bs_test::kInputAt + 28, c.channelType);
        device.image().SetU8(t6bs_test::kInputAt + 27, c.signalType);
        device.InitDefault();
        const tseries::Image& image = device.image();
        EXPECT_EQ(image.Get<int16_t>(t6bs_test::kInputAt + 36), c.signalLow) << int(c.signalType);
        EXPECT_EQ(image.Get<int16_t>(t6bs_test::kInputAt + 38), c.signalHigh);
        EXPECT_EQ(image.Get<int16_t>(t6bs_test::kInputAt + 40), c.viewLow);
        EXPECT_EQ(image.Get<int16_t>(t6bs_test::kInputAt + 42), c.viewHigh);
        EXPECT_EQ(image.U8(t6bs_test::kInputAt + 28), c.channelTypeAfter);
        EXPECT_EQ(image.U8(t6bs_test::kInputAt + 27), c.signalTypeAfter);
    }
}

}  // namespace
