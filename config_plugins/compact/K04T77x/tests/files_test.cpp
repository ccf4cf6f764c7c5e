// The host's configuration files: the raw image online, the instrument's block
// stream in file mode. Load then save gives the same bytes; malformed files are
// refused and change nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "k04t77x_test_device.h"
#include "stream_builder.h"

namespace {

using namespace k04t77x;
using namespace k04t77x_test;
using Bytes = std::vector<uint8_t>;

// Exercises a device's load and save, which return the number of bytes handled, or 0 when they
// refuse. In file mode a load copies the stream's blocks into the image, and a save writes the
// image's blocks over a buffer that already holds a stream, so the tests start each such save from
// a copy. Online, the buffer carries the whole 38340-byte image instead. Refusals are checked by
// comparing the image, the buffer and the error text with what they were or should be, which is
// why a good stream is loaded before a bad one.
std::unique_ptr<k04::Device> FileDevice() {
    auto device = MakeDevice();
    device->SetMode(cfg::kFileMode);
    return device;
}

// An empty vector may give a null pointer with length 0, and the test of streams with nothing to
// show passes exactly that.
int Load(k04::Device& device, const Bytes& bytes) {
    return device.LoadFromBuffer(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

// In file mode the buffer is input as well as output: the headers already in it decide which image
// block goes where. Online it only has to be large enough.
int Save(k04::Device& device, Bytes& bytes) {
    return device.SaveToBuffer(reinterpret_cast<char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}

TEST(FileMode, LoadThenSaveGivesTheSameStream) {
    const Bytes stream = k04test::TypicalStream();
    auto device = FileDevice();
    ASSERT_EQ(Load(*device, stream), static_cast<int>(stream.size()) - 8);  // stops at the zero header
    const K04T77xImage& image = ImageOf(*device);
    EXPECT_EQ(image.inputCount.get(), 2u);
    EXPECT_EQ(image.index[1].kind.get(), 3);                                          // the kind-6 entry is not kept
    EXPECT_EQ(std::memcmp(&image.inputs[1], stream.data() + 48 + 132 + 20, 132), 0);  // the first 132 of 140
    EXPECT_EQ(image.mathCount.get(), 1u);
    EXPECT_EQ(PresentKinds(*device), (std::vector<int>{k04::kInputPage, k04::kMathPage, k04::kRecordPage}));

    // The image keeps 132 of the second input block's 140 bytes, so the other 8 can come only from
    // this copy; equality below shows that the save leaves them alone.
    Bytes saved = stream;
    EXPECT_EQ(Save(*device, saved), static_cast<int>(stream.size()) - 8);
    EXPECT_EQ(saved, stream);
}

TEST(FileMode, SaveWritesEditsIntoTheirBlocksOnly) {
    const Bytes stream = k04test::TypicalStream();
    auto device = FileDevice();
    ASSERT_GT(Load(*device, stream), 0);
    // These edits go straight into the image without setting a change mark, so a file-mode save
    // has to write held blocks whether they are marked or not.
    ImageOf(*device).inputs[1].filter.set(42);
    ImageOf(*device).record.interval.set(7);
    ImageOf(*device).math[0].flow[20] = 0x5A;

    Bytes saved = stream;
    ASSERT_GT(Save(*device, saved), 0);
    // Each start is the one before plus that block's length: the second input is at 48 + 132 + 20
    // = 200, the record at 340 and the math block at 5382.
    const size_t input1 = 48 + 132 + 20, record = input1 + 140, math = record + 5042;
    Bytes expected = stream;
    // The low byte comes first, so 42 is stored as 42, 0 at byte 314, and the interval 7 as 7, 0
    // at byte 348.
    expected[input1 + 114] = 42;
    expected[input1 + 115] = 0;
    expected[record + 8] = 7;
    expected[record + 9] = 0;
    expected[math + 728 + 20] = 0x5A;
    EXPECT_EQ(saved, expected);
}

TEST(FileMode, AStreamWithoutMathLeavesTheImagesMathUnsaved) {
    auto device = FileDevice();
    ASSERT_GT(Load(*device, k04test::TypicalStream()), 0);
    // This is a different stream from the one loaded: it has no math block and two record blocks,
    // so the save must follow this buffer's layout and not the loaded file's.
    const Bytes other =
        k04test::StreamBuilder().Entry(0, 1).Block(132, 3, 7).Block(5042, 4, 8).Block(5042, 4, 9).End().bytes;
    Bytes saved = other;
    EXPECT_EQ(Save(*device, saved), static_cast<int>(other.size()) - 8);
    // Both record blocks get the image's record; the index entry stays.
    EXPECT_EQ(std::memcmp(saved.data() + 16 + 132 + 8, &ImageOf(*device).record.interval, 5034), 0);
    // The comparison skips the 8-byte header, leaving 5042 - 8 = 5034 bytes. The second record
    // block starts at 16 + 132 + 5042 = 5190.
    EXPECT_EQ(std::memcmp(saved.data() + 16 + 132 + 5042 + 8, &ImageOf(*device).record.interval, 5034), 0);
    EXPECT_EQ(std::memcmp(saved.data(), other.data(), 16), 0);
}

TEST(FileMode, MalformedStreamsAreRefusedAndChangeNothing) {
    using k04test::StreamBuilder;
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"a length below a header",
         [] {
             // The fourth argument replaces the length written in the header: 16 bytes are laid
             // down but 5 are claimed, less than the 8 the header itself takes.
             auto s = StreamBuilder().Entry(0, 1).Block(16, 3, 1, 5).End().bytes;
             return s;
         }()},
        {"an odd length", StreamBuilder().Entry(0, 1).Block(134, 3, 1, 133).End().bytes},
        {"a block past the end",
         [] {
             // The block starts at 16, so the cut at 100 leaves 84 of the 132 bytes its header
             // promises.
             auto s = StreamBuilder().Entry(0, 1).Block(132, 3, 1).bytes;
             s.resize(100);
             return s;
         }()},
        {"a zero length with other bytes", StreamBuilder().Entry(0, 1).Block(16, 3, 1, 0).End().bytes},
        {"a math sub-block past its block",
         [] {
             auto b = StreamBuilder().Math(1).End();
             const k04::BlockHeader sub = k04::MakeHeader(800, 16);
             // The math block starts the stream, so a sub-block of 800 bytes at 728 would run to
             // 1528, beyond the block that contains it.
             std::memcpy(b.bytes.data() + 728, &sub, 8);
             return b.bytes;
         }()},
        {"a math sub-block of length 3",
         [] {
             auto b = StreamBuilder().Math(1).End();
             const k04::BlockHeader sub = k04::MakeHeader(3, 14);
             // Sub-blocks have the same lower limit as blocks: a length of 3 cannot even cover the
             // 8-byte header.
             std::memcpy(b.bytes.data() + 440, &sub, 8);
             return b.bytes;
         }()},
    };
    const Bytes good = k04test::TypicalStream();
    for (const auto& c : cases) {
        auto device = FileDevice();
        // With good contents in place, a bad stream applied only in part before its fault was met
        // would show as a difference from the image saved here.
        ASSERT_GT(Load(*device, good), 0);
        const std::vector<uint8_t> before = device->Config().image;
        EXPECT_EQ(Load(*device, c.stream), 0) << c.what;
        EXPECT_EQ(device->LastError(), "The file is no block stream of a K04T77x: a block header in it is malformed.");
        EXPECT_EQ(device->Config().image, before) << c.what;
        Bytes saved = c.stream;
        // Save has to reject the same headers before it writes, otherwise the host would be left
        // with a half-changed buffer.
        EXPECT_EQ(Save(*device, saved), 0) << c.what;
        EXPECT_EQ(saved, c.stream) << c.what;
    }
}

// A stream that walks but holds no block a page shows (index entries without
// their input blocks, blocks of other types, no block at all: an empty file,
// one byte, the end mark, zeros) is refused with the reason: nothing of it
// could be viewed or changed.
TEST(FileMode, AStreamWithNothingToShowIsRefusedAndChangesNothing) {
    using k04test::StreamBuilder;
    for (const Bytes& stream :
         {StreamBuilder().Entry(0, 1).Entry(0, 2).End().bytes, StreamBuilder().Entry(0, 1).Block(20, 9, 1).End().bytes,
          Bytes{}, Bytes(1, 1), Bytes(8, 0), Bytes(4096, 0)}) {
        auto device = FileDevice();
        ASSERT_GT(Load(*device, k04test::TypicalStream()), 0);
        const std::vector<uint8_t> before = device->Config().image;
        EXPECT_EQ(Load(*device, stream), 0) << stream.size();
        // Searching backwards from position 0 matches only a prefix, so the message may continue
        // after these words.
        EXPECT_EQ(device->LastError().rfind("The file holds no block that the K04T77x pages show", 0), 0u)
            << device->LastError();
        EXPECT_EQ(device->Config().image, before);
        EXPECT_EQ(PresentKinds(*device), (std::vector<int>{k04::kInputPage, k04::kMathPage, k04::kRecordPage}));
    }
}

TEST(OnlineFile, RawImageRoundTripsAndIsCheckedBeforeUse) {
    auto source = FileDevice();
    ASSERT_GT(Load(*source, k04test::TypicalStream()), 0);
    // Switching the mode keeps the loaded image, so blocks read from a stream can be written out
    // as a raw image.
    source->SetMode(cfg::kOnlineMode);
    // One mark is set so that the round trip also carries a mark that is not zero.
    Mark(*source, k04::kInputPage, 1);
    // The ten extra bytes show that a larger buffer is accepted and that the result is the image's
    // size, not the buffer's.
    Bytes raw(kImageSize + 10, 0xCC);
    ASSERT_EQ(Save(*source, raw), kImageSize);
    raw.resize(kImageSize);

    auto device = MakeDevice();
    ASSERT_EQ(Load(*device, raw), kImageSize);
    EXPECT_EQ(PresentKinds(*device).size(), 3u);
    Bytes back(kImageSize);
    ASSERT_EQ(Save(*device, back), kImageSize);
    EXPECT_EQ(back, raw);

    const auto corrupt = [&](size_t at, uint32_t value) {
        Bytes bad = raw;
        std::memcpy(bad.data() + at, &value, 4);
        return bad;
    };
    // Counts and marks are four bytes each. The counts tried are one above the 128 inputs and 16
    // math channels, and a mark may only be 0 or 1. Offset 516 + 4 * 5 is the mark of input 5 and
    // 25092 + 4 * 15 that of math channel 15, both counted from 0.
    const struct {
        const char* what;
        Bytes file;
    } refused[] = {
        {"short file", Bytes(raw.begin(), raw.end() - 1)},
        {"long file",
         [&] {
             Bytes longer = raw;
             longer.push_back(0);
             return longer;
         }()},
        {"129 inputs", corrupt(0, 129)},
        {"17 math channels", corrupt(25024, 17)},
        {"an input mark of 2", corrupt(516 + 4 * 5, 2)},
        {"a record mark of 2", corrupt(19976, 2)},
        {"a math mark of 3", corrupt(25092 + 4 * 15, 3)},
    };
    for (const auto& c : refused) {
        auto fresh = MakeDevice();
        EXPECT_EQ(Load(*fresh, c.file), 0) << c.what;
        // The files of 38339 and 38341 bytes are told their own size; those of the right length
        // get the text about counts and marks.
        const std::string lengthRefused =
            "The file holds " + std::to_string(c.file.size()) + " bytes; a K04T77x configuration holds 38340.";
        EXPECT_EQ(fresh->LastError(), c.file.size() != kImageSize
                                          ? lengthRefused
                                          : "The file's counts or change marks do not fit a K04T77x configuration.")
            << c.what;
        EXPECT_TRUE(PresentKinds(*fresh).empty()) << c.what;
        EXPECT_EQ(ImageOf(*fresh).inputCount.get(), 0u) << c.what;
    }
    // A buffer shorter than the image is refused outright, so the host never gets a truncated
    // configuration.
    Bytes small(100);
    EXPECT_EQ(Save(*device, small), 0);
}

TEST(OnlineFile, PagesFollowTheBlocksHeldNotTheVersion) {
    auto image = std::make_unique<K04T77xImage>();
    image->inputCount.set(4);  // index entries whose blocks were never found
    image->mathCount.set(0);
    Bytes raw(kImageSize);
    std::memcpy(raw.data(), image.get(), kImageSize);
    auto device = MakeDevice();
    device->SetVersion("1156");
    // A count of 4 is within range, so the load succeeds. No slot has a valid header, though, and
    // neither the count nor the version may make a page appear.
    ASSERT_EQ(Load(*device, raw), kImageSize);
    EXPECT_TRUE(PresentKinds(*device).empty());
}

TEST(Modes, TransfersAreRefusedInFileModeWithoutTouchingTheCells) {
    auto device = FileDevice();
    // Both cells start with recognisable values, so a write to either would show in the checks
    // below.
    std::atomic<int> progress{55}, cancel{1};
    // The first argument is null, so the mode has to be checked before anything is done with it.
    EXPECT_EQ(device->Upload(nullptr, &progress, &cancel), cfg::kTransferRefused);
    EXPECT_EQ(device->Download(nullptr, &progress, &cancel), cfg::kTransferRefused);
    EXPECT_EQ(device->LastError(),
              "In file mode the configuration goes to a file; it is not exchanged with an instrument.");
    EXPECT_EQ(progress.load(), 55);
    EXPECT_EQ(cancel.load(), 1);
    EXPECT_EQ(device->InitDefault(), 0) << "the instrument's configuration is the only source";
    EXPECT_EQ(device->GetConfigSize(), 38340);
    // The version number is the digits after the dot: this text gives 1156, not 2.
    EXPECT_EQ(device->SetVersion("FW 2.1156"), 1);
    EXPECT_EQ(device->VersionNumber(), 1156);
    // An unknown mode is accepted and falls back to online, even though the device was in file
    // mode.
    EXPECT_EQ(device->SetMode(7), 1);
    EXPECT_EQ(device->Mode(), cfg::kOnlineMode);
}

}  // namespace
