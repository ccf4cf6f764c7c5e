// The K04T77x model on the family engine against the simulated instrument, over a
// pseudo-terminal and loopback TCP through our link: upload for each firmware
// gate, download of exactly the marked blocks, a failure in the middle of a
// download, a moved chain, and cancelling from another thread.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "k04_sim_bench.h"
#include "k04t77x_test_device.h"

namespace {

using namespace k04t77x;
using namespace k04t77x_test;
using k04test::Line;
using k04test::SimBench;
using sim::Bytes;
namespace fixture = sim::k04family;

// The image an upload of the fixture must give, from the fixture's own layout.
std::unique_ptr<K04T77xImage> ExpectedImage(SimBench& bench, int version) {
    // The upload test compares the whole struct byte for byte, so whatever is not set below must
    // also match a freshly created image.
    auto image = std::make_unique<K04T77xImage>();
    image->inputCount.set(3);
    for (int k = 0; k < 3; ++k) {
        const auto entry = bench.IndexBytes(fixture::kFixtureIndexEntryAt[k], 16);
        std::memcpy(&image->index[k], entry.data(), 16);
        image->inputPos[k].set(fixture::kFixtureInputAt[k]);
        const auto block = bench.DataBytes(fixture::kFixtureInputAt[k], 132);  // 140 bytes are read as 132
        std::memcpy(&image->inputs[k], block.data(), 132);
    }
    // Version 1155 adds the record block and 1156 adds the math blocks; below that, their
    // positions and contents keep their initial values.
    if (version >= 1155) {
        image->recordPos.set(fixture::kFixtureRecordAt);
        const auto record = bench.DataBytes(fixture::kFixtureRecordAt, 5042);
        std::memcpy(&image->record, record.data(), 5042);
    }
    if (version >= 1156) {
        image->mathCount.set(2);
        for (int j = 0; j < 2; ++j) {
            image->mathPos[j].set(fixture::kFixtureMathAt[j]);
            const auto math = bench.DataBytes(fixture::kFixtureMathAt[j], 824);
            std::memcpy(&image->math[j], math.data(), 824);
        }
    }
    return image;
}

// Runs each test on the line given by its parameter, with a new simulated instrument and a new
// device. The progress and cancel flags are shared by all transfers of one test.
class Device : public testing::TestWithParam<Line> {
protected:
    // The pause between writes is removed to keep the downloads quick.
    Device() : bench(GetParam()), device(MakeDevice()) { device->SetWritePause(std::chrono::milliseconds(0)); }

    // The version is set first because it decides which blocks the upload reads. A failed
    // assertion ends this helper, not the test that called it.
    void Upload(int version) {
        device->SetVersion(std::to_string(version));
        ASSERT_EQ(device->Upload(&bench.link, &progress, &cancel), cfg::kTransferDone);
    }

    // The data chain as words, to compare before and after a download.
    std::vector<uint16_t> Chain() { return bench.slave.readHolding(0, fixture::kFixtureDataEnd / 2 + 4); }

    SimBench bench;
    std::unique_ptr<k04::Device> device;
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
};

// Uploads once per firmware version and compares the complete image as well as the list of pages.
// The math page stands between input and record, although it is the last to be added.
TEST_P(Device, UploadGivesTheFixtureImageForEachFirmware) {
    const struct {
        int version;
        std::vector<int> kinds;
    } cases[] = {{1154, {k04::kInputPage}},
                 {1155, {k04::kInputPage, k04::kRecordPage}},
                 {1156, {k04::kInputPage, k04::kMathPage, k04::kRecordPage}}};
    for (const auto& c : cases) {
        // A new device for each version, so that blocks from the previous upload cannot make a
        // comparison pass.
        device = MakeDevice();
        Upload(c.version);
        const auto expected = ExpectedImage(bench, c.version);
        EXPECT_EQ(std::memcmp(expected.get(), &ImageOf(*device), sizeof(K04T77xImage)), 0) << c.version;
        EXPECT_EQ(PresentKinds(*device), c.kinds) << c.version;
        EXPECT_EQ(progress.load(), 100);
    }
}

// Edits one input, the record and one math block, then compares the entire chain with the old
// chain overlaid by just these blocks. A write anywhere else, or a marked block not sent, makes
// the comparison fail.
TEST_P(Device, DownloadChangesExactlyTheMarkedBlocks) {
    Upload(1156);
    K04T77xImage& image = ImageOf(*device);
    const char tag[] = "TT-101";
    std::memcpy(image.inputs[1].tag, tag, sizeof tag);
    image.inputs[1].k.set(125);
    image.inputs[1].kDecimals.set(2);
    ASSERT_TRUE(Mark(*device, k04::kInputPage, 1));
    image.record.interval.set(30);
    ASSERT_TRUE(Mark(*device, k04::kRecordPage, 0));
    image.math[1].statistics[10] = 0x77;
    ASSERT_TRUE(Mark(*device, k04::kMathPage, 1));
    image.inputs[2].filter.set(9);  // edited but not marked: stays on this side

    std::vector<uint16_t> expected = Chain();
    // Overlays a block on the expected chain. Registers hold two bytes with the lower one first,
    // so bytes 22 and 0 at byte offset 10 become the value 22 in word 5. Offset and length must be
    // even.
    const auto place = [&](uint32_t at, const void* block, size_t length) {
        const auto* bytes = static_cast<const uint8_t*>(block);
        for (size_t i = 0; i < length; i += 2)
            expected[(at + i) / 2] = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    };
    place(fixture::kFixtureInputAt[1], &image.inputs[1], 132);  // its header says 140: the rest stays
    place(fixture::kFixtureRecordAt, &image.record, 5042);
    place(fixture::kFixtureMathAt[1], &image.math[1], 824);

    ASSERT_EQ(device->Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
    EXPECT_EQ(Chain(), expected);
    EXPECT_EQ(progress.load(), 100);
    // A finished download clears the marks, which is what leaves the next one with nothing to
    // send.
    EXPECT_EQ(image.inputChanged[1].get(), 0u);
    EXPECT_EQ(image.recordChanged.get(), 0u);
    EXPECT_EQ(image.mathChanged[1].get(), 0u);

    // With no marks left nothing is sent.
    const int before = bench.server->RequestsReceived();
    // The result is still success when nothing is marked, and the request count shows that the
    // line was not used at all.
    ASSERT_EQ(device->Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
    EXPECT_EQ(bench.server->RequestsReceived(), before);
}

// Lets two inputs through and refuses the record, then downloads again. Marks must be cleared
// block by block, so that a repeat sends neither too little nor what has already arrived.
TEST_P(Device, AFailureMidDownloadKeepsTheLaterMarks) {
    Upload(1156);
    K04T77xImage& image = ImageOf(*device);
    image.inputs[0].filter.set(11);
    image.inputs[2].filter.set(22);
    image.record.interval.set(33);
    Mark(*device, k04::kInputPage, 0);
    Mark(*device, k04::kInputPage, 2);
    Mark(*device, k04::kRecordPage, 0);
    // The chain is addressed in bytes but written in 16-bit registers, so offsets and lengths are
    // halved: 5042 bytes are 2521 registers.
    constexpr uint16_t recordRegister = fixture::kFixtureRecordAt / 2;
    const std::vector<uint16_t> recordBefore = bench.slave.readHolding(recordRegister, 5042 / 2);

    // The instrument is busy for every write into the record block.
    bench.slave.setHandler(0x67, [](sim::Slave& slave, const Bytes& pdu) -> std::optional<Bytes> {
        // The request carries its first register in bytes 1 and 2, high byte first, unlike the
        // block data.
        const uint16_t first = static_cast<uint16_t>(pdu[1] << 8 | pdu[2]);
        // Code 6 is the Modbus exception for a busy device. Writes that start outside the record
        // go on to the normal handler.
        if (first >= recordRegister && first < recordRegister + 5042 / 2) return sim::ExceptionPdu(0x67, 6);
        return fixture::WriteDataChain(slave, pdu);
    });
    EXPECT_EQ(device->Download(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(device->LastErrCode(), 6);
    EXPECT_EQ(device->LastErrText(), "slave is busy!");
    EXPECT_EQ(image.inputChanged[0].get(), 0u);
    EXPECT_EQ(image.inputChanged[2].get(), 0u);
    EXPECT_EQ(image.recordChanged.get(), 1u);
    // Three marked blocks are worth 100 / 3 = 33 each in integer arithmetic, so two finished
    // blocks leave the progress at 66.
    EXPECT_EQ(progress.load(), 2 * (100 / 3));
    // Byte 114 of an input block is its filter, the value edited above; it arrives low byte first.
    EXPECT_EQ(bench.DataBytes(fixture::kFixtureInputAt[2] + 114, 2), (std::vector<uint8_t>{22, 0}));
    EXPECT_EQ(bench.slave.readHolding(recordRegister, 5042 / 2), recordBefore);

    // The second download writes only what is left.
    bench.slave.setHandler(0x67, fixture::WriteDataChain);
    // Word 57 is byte 114, the filter of input 0. Sending that block again would replace the
    // marker with 11.
    bench.slave.writeHolding(fixture::kFixtureInputAt[0] / 2 + 57, {0xBEEF});  // would show a rewrite of input 0
    ASSERT_EQ(device->Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
    EXPECT_EQ(image.recordChanged.get(), 0u);
    // The interval lies 8 bytes into the record, so this shows that the edited value arrived with
    // the second download.
    EXPECT_EQ(bench.DataBytes(fixture::kFixtureRecordAt + 8, 2), (std::vector<uint8_t>{33, 0}));
    EXPECT_EQ(bench.slave.readHolding(fixture::kFixtureInputAt[0] / 2 + 57, 1).at(0), 0xBEEF);
}

// The block found on the instrument must match the uploaded one before it is overwritten.
// Otherwise the download fails, the chain stays as it was and the mark is kept.
TEST_P(Device, DownloadWritesOnlyOverTheSameBlock) {
    Upload(1156);
    Mark(*device, k04::kInputPage, 0);
    // Another chain on the instrument now: a block of another length at input 0's place.
    const k04::BlockHeader foreign = k04::MakeHeader(150, k04::kInputBlock);
    uint8_t bytes[8];
    std::memcpy(bytes, &foreign, 8);
    // Writes the 8 header bytes as four registers, lower byte first, to match how the chain stores
    // them.
    bench.slave.writeHolding(
        0, {static_cast<uint16_t>(bytes[0] | bytes[1] << 8), static_cast<uint16_t>(bytes[2] | bytes[3] << 8),
            static_cast<uint16_t>(bytes[4] | bytes[5] << 8), static_cast<uint16_t>(bytes[6] | bytes[7] << 8)});
    // Taken after the foreign header is in place, so the later comparison covers only what the
    // download itself does.
    const std::vector<uint16_t> before = Chain();
    EXPECT_EQ(device->Download(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    // rfind() with position 0 tests for a prefix, so the wording that follows may vary.
    EXPECT_EQ(
        device->LastError().rfind("The instrument's configuration has changed since it was uploaded (the block at "
                                  "byte 0 is not the one uploaded). Upload it again",
                                  0),
        0u)
        << device->LastError();
    EXPECT_EQ(Chain(), before);
    EXPECT_EQ(ImageOf(*device).inputChanged[0].get(), 1u);
}

TEST_P(Device, CancelFromAnotherThreadStopsTheUpload) {
    // The first data-chain reply waits until the cancel has been set.
    std::promise<void> reached, proceed;
    // The handler is copied when it is stored, which a plain future does not allow; a shared
    // future can be captured by value.
    std::shared_future<void> go = proceed.get_future().share();
    bool first = true;
    bench.slave.setHandler(0x66, [&, go](sim::Slave& slave, const Bytes& pdu) {
        if (first) {
            first = false;
            // Tells the test that the upload is now waiting inside a data-chain read. Later reads
            // skip this and are answered at once.
            reached.set_value();
            go.wait();
        }
        return fixture::ReadDataChain(slave, pdu);
    });
    device->SetVersion("1156");
    auto upload = std::async(std::launch::async, [&] { return device->Upload(&bench.link, &progress, &cancel); });
    ASSERT_EQ(reached.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // The order matters: with the flag set before the reply is released, the upload is certain to
    // find it after this read.
    cancel.store(1);
    proceed.set_value();
    EXPECT_EQ(upload.get(), cfg::kTransferCancelled);
    // A cancelled upload offers no pages, even though part of the image is already filled.
    EXPECT_TRUE(PresentKinds(*device).empty());
    EXPECT_EQ(ImageOf(*device).inputCount.get(), 3u);  // what was read before stays
}

// Damages one header at a time and expects the upload to stop at exactly that byte. The lengths
// tried are an odd one, one with room for the header alone, and one that runs past a 16-bit
// address space.
TEST_P(Device, BrokenChainsEndTheUploadWithAFailure) {
    const struct {
        const char* what;
        uint32_t at;  // byte offset in the data chain of the header to replace
        k04::BlockHeader header;
    } cases[] = {
        {"odd length", fixture::kFixtureInputAt[2], k04::MakeHeader(133, 3)},
        {"length 8", fixture::kFixtureInputAt[2], k04::MakeHeader(8, 3)},
        {"wrong CRC", fixture::kFixtureInputAt[2],
         [] {
             auto h = k04::MakeHeader(132, 3);
             // Overwritten after the header is built, so the length and kind stay plausible and
             // only the checksum can give it away.
             h.crc.set(1);
             return h;
         }()},
        {"wraps the space", fixture::kFixtureDataEnd, k04::MakeHeader(65534, 7)},
    };
    for (const auto& c : cases) {
        // Four registers are the 8 bytes of the header. They are put back at the end of the pass,
        // so each case starts from an intact chain.
        const std::vector<uint16_t> saved = bench.slave.readHolding(static_cast<uint16_t>(c.at / 2), 4);
        uint8_t bytes[8];
        std::memcpy(bytes, &c.header, 8);
        std::vector<uint16_t> words;
        for (int i = 0; i < 8; i += 2) words.push_back(static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8));
        bench.slave.writeHolding(static_cast<uint16_t>(c.at / 2), words);
        // A new device each time, so that the empty page list checked below is the result of this
        // upload alone.
        const auto fresh = MakeDevice();
        fresh->SetVersion("1156");
        // The checks are non-fatal, so the saved header is restored even when one of them fails.
        EXPECT_EQ(fresh->Upload(&bench.link, &progress, &cancel), cfg::kTransferFailed) << c.what;
        EXPECT_NE(fresh->LastError().find("blocks break at byte " + std::to_string(c.at) +
                                          ". Check that the "
                                          "instrument is a K04T77x."),
                  std::string::npos)
            << fresh->LastError();
        EXPECT_TRUE(PresentKinds(*fresh).empty()) << c.what;
        bench.slave.writeHolding(static_cast<uint16_t>(c.at / 2), saved);
    }
}

// Covers a closed link and a null one. Both must end in a failure without a request reaching the
// instrument, which the unchanged count shows.
TEST_P(Device, AClosedLinkFailsAtOnce) {
    bench.link.CloseModbusR();
    device->SetVersion("1156");
    const int opened = bench.server->RequestsReceived();
    EXPECT_EQ(device->Upload(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(device->Upload(nullptr, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(bench.server->RequestsReceived(), opened);
}

// Runs every Device test twice, over the serial line and over TCP, with the line's name as the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Lines, Device, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return k04test::LineName(info.param); });

}  // namespace
