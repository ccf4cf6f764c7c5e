// The ZM44744 plug-in against the simulated instrument, over a pseudo-terminal
// and loopback TCP through our link: the seven-section block uploaded, codes
// edited on the input page, the section words downloaded with 0x67 and
// compared with the instrument's area; counts past the image refused; faulty
// replies; files.
#include <gtest/gtest.h>

#include <vector>

#include "input_page.h"
#include "meter_bench.h"
#include "platform/byte_order.h"
#include "zm44744_plugin.h"

namespace zm44744 {
namespace {

using meter_test::Line;
using sim::Bytes;

constexpr uint16_t kAreaAt = 0x100;  // the simulator's 0x66/0x67 space

// Each test runs once per line type. Progress starts at -1, so a later 100 can only come from the
// transfer.
class ZM44744Device : public testing::TestWithParam<Line> {
protected:
    ZM44744Device() : bench(GetParam(), "ZM44744"), device(EnglishTexts()) {}

    int Upload() { return device.Upload(&bench.link, &progress, &cancel); }
    int Download() { return device.Download(&bench.link, &progress, &cancel); }
    // Returns a copy, so a test can hold the image from before a transfer and compare it
    // afterwards.
    std::vector<uint8_t> Image() const { return {device.Image().begin(), device.Image().end()}; }
    // The instrument's words (0x64 space, then the 0x66 space) as the image holds them.
    std::vector<uint8_t> Instrument(int channels) {
        // Bytes behind the last channel stay zero, as in a new Device. For 8 channels, 22 + 8 + 16
        // = 46 bytes are filled.
        std::vector<uint8_t> bytes(kImageBytes, 0);
        // These 11 registers fill bytes 0 to 21, which is why the area's words start at byte 22.
        const auto header = bench.slave.readHolding(0, 11);
        for (int i = 0; i < 11; ++i) platform::StoreLe<uint16_t>(bytes.data() + 2 * i, header[i]);
        const auto area = bench.slave.readHolding(kAreaAt, static_cast<uint16_t>(4 + channels));
        for (int i = 0; i < 4 + channels; ++i) platform::StoreLe<uint16_t>(bytes.data() + 22 + 2 * i, area[i]);
        return bytes;
    }
    // Register 4 is byte 8 of the image, kCountsAt.
    void SetCounts(std::vector<uint16_t> counts) { bench.slave.writeHolding(4, counts); }

    meter_test::MeterBench bench;
    Device device;
    std::atomic<int> progress{-1};
    std::atomic<int> cancel{1};
};

// Follows one configuration through the whole cycle: uploaded, edited through the page's controls,
// copied to two channels and downloaded.
TEST_P(ZM44744Device, UploadsEditsAndDownloadsTheSectionWords) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    ASSERT_EQ(device.Channels(), 8);
    EXPECT_EQ(Image(), Instrument(8));

    InputPage page(device);
    cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5032).items.size(), 8u);
    EXPECT_EQ(view.at(5032).items[7], "Channel08");
    EXPECT_EQ(view.at(5136).items.at(view.at(5136).selection), "Current");
    EXPECT_EQ(view.at(5138).items.at(view.at(5138).selection), "4_20mA");

    // The view above is a snapshot; checks after a selection read the device or ask for a new
    // view.
    page.Select(5032, 1);
    page.Select(5136, 4);  // TC: S
    EXPECT_EQ(device.Code(1), 500);
    page.Select(5138, 3);  // K
    EXPECT_EQ(device.Code(1), 503);
    // Copy channel 2's code to channels 5 and 6.
    page.Press(5091);
    EXPECT_FALSE(page.View().at(5136).enabled);
    EXPECT_TRUE(page.View().at(5066).visible);
    // Items are zero-based, so 4 and 5 are channels 5 and 6.
    page.CheckItem(5066, 4, true);
    page.CheckItem(5066, 5, true);
    page.Press(5069);
    EXPECT_EQ(device.Code(4), 503);
    EXPECT_EQ(device.Code(5), 503);
    // Channel 7 was not checked and keeps its uploaded code.
    EXPECT_EQ(device.Code(6), 600);

    ASSERT_EQ(Download(), cfg::kTransferDone);
    // Download sends only the section words, so comparing everything also shows that the header
    // and counts still agree.
    EXPECT_EQ(Instrument(8), Image());
}

TEST_P(ZM44744Device, UnknownCodesAreShownAsUnknownAndKept) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    InputPage page(device);
    page.Select(5032, 3);  // code 1000
    const cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5136).selection, -1);
    EXPECT_EQ(view.at(5138).items.at(0), "Unknown (1000)");
    // Item 0 is the placeholder naming the unknown code. Choosing it must not write, or 1000 would
    // be replaced by a known code.
    page.Select(5138, 0);
    EXPECT_EQ(device.Code(3), 1000);
    // 207 splits into type 1 and signal 7, while the voltage list ends at index 6.
    page.Select(5032, 7);  // code 207: a voltage signal no list has
    EXPECT_EQ(page.View().at(5138).items.at(0), "Unknown (207)");
    ASSERT_EQ(Download(), cfg::kTransferDone);
    // The codes start behind the area's four header registers, so channel index 3 is at 0x100 + 4
    // + 3.
    EXPECT_EQ(bench.slave.readHolding(kAreaAt + 4 + 3, 1)[0], 1000);
}

TEST_P(ZM44744Device, ManySectionWordsGoInFramesTheCountByteHolds) {
    // 7 sections of 30 words: 210 channels, more than one frame holds.
    device.InitDefault();
    // Download takes the channel count from the image alone, so writing the counts here is enough
    // and no upload is needed.
    for (int s = 0; s < kSections; ++s) platform::StoreLe<uint16_t>(device.Image().data() + kCountsAt + 2 * s, 30);
    // The codes repeat every three channels. As 80 is no multiple of 3, a frame stored at another
    // frame's place would show up as wrong values.
    for (int c = 0; c < 210; ++c) device.SetCode(c, static_cast<uint16_t>(100 + c % 3));
    std::vector<size_t> frames;
    // Stands in for the instrument's write function to record each frame's size. A frame is the
    // function byte, a two-byte start register, a two-byte word count and then the words, high
    // byte first.
    bench.slave.setHandler(0x67, [&frames](sim::Slave& s, const Bytes& pdu) {
        frames.push_back(pdu.size());
        const uint16_t first = static_cast<uint16_t>(pdu[1] << 8 | pdu[2]);
        const uint16_t count = static_cast<uint16_t>(pdu[3] << 8 | pdu[4]);
        for (uint16_t i = 0; i < count; ++i)
            s.holdingRegisters()[kAreaAt + first + i] = static_cast<uint16_t>(pdu[5 + 2 * i] << 8 | pdu[6 + 2 * i]);
        return std::optional<Bytes>(Bytes{0x67, 0x00});
    });
    ASSERT_EQ(Download(), cfg::kTransferDone);
    // 210 words split into 80, 80 and 50, each frame with 5 bytes in front of its data.
    EXPECT_EQ(frames, (std::vector<size_t>{5 + 160, 5 + 160, 5 + 100}));
    const auto written = bench.slave.readHolding(kAreaAt + 4, 210);
    for (int c = 0; c < 210; ++c) ASSERT_EQ(written[c], 100 + c % 3) << c;
}

TEST_P(ZM44744Device, CountsPastTheImageAreRefused) {
    device.InitDefault();
    const std::vector<uint8_t> kept = Image();
    // One channel too many: the sum counts, not any single section.
    SetCounts({100, 100, 57, 0, 0, 0, 0});  // 257 channels
    EXPECT_EQ(Upload(), cfg::kTransferFailed);
    EXPECT_EQ(device.LastError(), "The configuration's sections count 257 channels; the plug-in holds at most 256.");
    EXPECT_EQ(Image(), kept);
    SetCounts({100, 100, 56, 0, 0, 0, 0});  // 256: the whole image
    for (int c = 0; c < 256; ++c) bench.slave.writeHolding(static_cast<uint16_t>(kAreaAt + 4 + c), {401});
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    EXPECT_EQ(device.LastError(), "");
    // The last channel's word takes bytes 540 and 541, the end of the image.
    EXPECT_EQ(device.Code(255), 401);
}

TEST_P(ZM44744Device, FaultyRepliesFail) {
    struct Case {
        const char* what;
        uint8_t function;
        sim::Handler reply;
    };
    // Breaks the upload at either of its two reads, by an exception, a short reply, no reply or a
    // count that disagrees with the data.
    const Case cases[] = {
        {"header exception", 0x64,
         [](sim::Slave&, const Bytes& pdu) { return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress); }},
        {"header short", 0x64,
         [](sim::Slave&, const Bytes&) {
             return std::optional<Bytes>(Bytes{0x64, 20, 0, 1});
         }},
        {"data silence", 0x66, [](sim::Slave&, const Bytes&) { return std::optional<Bytes>(); }},
        {"data count lies", 0x66,
         [](sim::Slave&, const Bytes&) {
             // 24 is the count expected for 8 channels, 8 header bytes and 16 code bytes, but only
             // 10 data bytes follow.
             Bytes reply{0x66, 24};
             reply.resize(2 + 10, 0x11);
             return std::optional<Bytes>(reply);
         }},
    };
    device.InitDefault();
    const std::vector<uint8_t> kept = Image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::FindModel("ZM44744")->configure(bench.slave);  // one fault at a time
        bench.slave.setHandler(c.function, c.reply);
        EXPECT_EQ(Upload(), cfg::kTransferFailed);
        // The header read succeeds in the 0x66 cases, yet none of it may reach the image.
        EXPECT_EQ(Image(), kept);
        EXPECT_NE(device.LastError().find(" could not be read: "), std::string::npos) << device.LastError();
    }
    // A second byte of 0x01 must fail the write; the frame test above answers 0x00 for success.
    bench.slave.setHandler(0x67, [](sim::Slave&, const Bytes& pdu) {
        return std::optional<Bytes>(Bytes{pdu[0], 0x01});
    });
    EXPECT_EQ(Download(), cfg::kTransferFailed);
    EXPECT_NE(device.LastError().find(" could not be written: the reply was short or malformed."), std::string::npos)
        << device.LastError();
}

INSTANTIATE_TEST_SUITE_P(Lines, ZM44744Device, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return std::string(meter_test::LineName(info.param)); });

TEST(ZM44744Files, RoundTripsAndRefusesShortFilesAndImpossibleCounts) {
    Device device(EnglishTexts());
    ASSERT_EQ(device.InitDefault(), 1);
    EXPECT_EQ(device.Channels(), 56);
    InputPage page(device);
    EXPECT_EQ(page.View().at(5032).items.size(), 56u);
    EXPECT_EQ(page.View().at(5138).items.at(0), "4_20mA");
    EXPECT_EQ(device.Code(55), 100);

    std::vector<char> file(kImageBytes);
    ASSERT_EQ(device.SaveToBuffer(file.data(), static_cast<unsigned>(file.size())), 542);
    // Byte 40 is the low byte of channel 6's code (30 + 2 * 5). This turns 100 into 7, a code no
    // type has, which must survive loading and saving unchanged.
    file[40] = 7;
    Device other(EnglishTexts());
    EXPECT_EQ(other.LoadFromBuffer(file.data(), static_cast<unsigned>(file.size())), 542);
    std::vector<char> saved(kImageBytes);
    EXPECT_EQ(other.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size())), 542);
    EXPECT_EQ(saved, file);

    // One byte short of the image.
    EXPECT_EQ(other.LoadFromBuffer(file.data(), 541), 0);
    // The first section's count goes from 8 to 256; with the other six sections of 8 the sum is
    // 304.
    file[kCountsAt] = 0;
    file[kCountsAt + 1] = 1;  // 256 more channels
    EXPECT_EQ(other.LoadFromBuffer(file.data(), static_cast<unsigned>(file.size())), 0);
    EXPECT_NE(other.LastError().find("count 304 channels"), std::string::npos) << other.LastError();
}

}  // namespace
}  // namespace zm44744
