// The meter engine's rules that no meter of the build shows alone: command
// registers cut out of any written range wherever they stand, a register map
// written back range by range against the simulated meter, files refused by
// the model's rule with its reason and the image kept, a new configuration of
// zeros where the model has none of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "meter_bench.h"
#include "meter_device.h"

namespace meter {
namespace {

constexpr cfg::TextEntry kTexts[] = {{1, "Page"}};
const cfg::TextTable kTable{cfg::PluginLanguage::kEnglish, kTexts, {}};

TEST(MeterEngine, DownloadRangesLeaveOutEveryCommandRegister) {
    struct Case {
        const char* what;
        std::vector<RegisterRange> written;
        std::vector<uint16_t> commands;
        std::vector<RegisterRange> expected;
    };
    // Commands split, trim or swallow a range: 15 cuts 10 to 20 into 10 to 14 and 16 to 20, and 10
    // with 11 removes 10 to 11 entirely, with no empty range left behind. The last case puts
    // commands one register beyond each end, where an off-by-one would shorten the range.
    const Case cases[] = {
        {"none", {{10, 20}}, {}, {{10, 20}}},
        {"inside", {{10, 20}}, {15}, {{10, 14}, {16, 20}}},
        {"first and last", {{10, 20}}, {10, 20}, {{11, 19}}},
        {"side by side", {{10, 20}}, {12, 13}, {{10, 11}, {14, 20}}},
        {"the whole range", {{10, 11}, {30, 30}}, {10, 11}, {{30, 30}}},
        {"outside", {{10, 12}}, {9, 13}, {{10, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model holds only spans, so the vectors in the case must outlive it; they do, as the
        // table lives until the test ends.
        const Model model{.written = c.written, .commands = c.commands};
        EXPECT_EQ(DownloadRanges(model), c.expected);
    }
}

class MeterEngine : public testing::TestWithParam<meter_test::Line> {
protected:
    MeterEngine() : bench(GetParam(), "W54N74x") {}
    int Upload(Device& device) { return device.Upload(&bench.link, &progress, &cancel); }
    int Download(Device& device) { return device.Download(&bench.link, &progress, &cancel); }

    meter_test::MeterBench bench;
    // Starts outside 0 to 100, so the 100 seen after a first transfer must have been set by it.
    std::atomic<int> progress{-1};
    // Starts at 1, yet the transfers below are expected to finish: a value left in the flag before
    // a transfer begins must not cancel it.
    std::atomic<int> cancel{1};
};

TEST_P(MeterEngine, WritesItsRangesAndNeverItsCommands) {
    constexpr RegisterRange kWritten[] = {{100, 105}, {108, 108}};
    constexpr uint16_t kCommands[] = {102, 108};
    // Ten registers make 20 bytes. Command 102 lies inside the first written range and 108 is the
    // whole of the second, so the download may write just 100 to 101 and 103 to 105.
    const Model model{.imageBytes = 20, .registers = {100, 109}, .written = kWritten, .commands = kCommands};
    Device device(model, kTable);
    bench.slave.writeHolding(100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(Upload(device), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    EXPECT_EQ(device.Register(109), 10);
    // Register takes a register number, Word a byte offset: offset 2 is register 101, which held
    // 2. Read as a word index it would give register 102 and the value 3.
    EXPECT_EQ(device.Word(2), 2);
    for (uint16_t reg = 100; reg <= 109; ++reg) device.SetRegister(reg, static_cast<uint16_t>(reg + 1000));
    ASSERT_EQ(Download(device), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    // Registers 102 and 108 keep 3 and 9 because they are commands; 106, 107 and 109 keep theirs
    // because they lie in no written range, although the image holds new values for all of them.
    const std::vector<uint16_t> expected = {1100, 1101, 3, 1103, 1104, 1105, 7, 8, 9, 10};
    EXPECT_EQ(bench.slave.readHolding(100, 10), expected);
}

TEST_P(MeterEngine, ARefusedImageSendsNothingAndSaysWhy) {
    constexpr RegisterRange kWritten[] = {{100, 101}};
    const Model model{.imageBytes = 4, .registers = {100, 101}, .written = kWritten, .refusal = [](Device& d) {
                          return std::string(d.Register(100) == 0 ? "zero" : "");
                      }};
    Device device(model, kTable);
    bench.slave.writeHolding(100, {5, 6});
    // The new device's image is all zero, so the rule finds 0 in register 100. A refusal counts as
    // cancelled, not failed, and its reason is left in LastError.
    EXPECT_EQ(Download(device), cfg::kTransferCancelled);
    EXPECT_EQ(device.LastError(), "zero");
    EXPECT_EQ(bench.slave.readHolding(100, 2), (std::vector<uint16_t>{5, 6}));
    device.SetRegister(100, 7);
    EXPECT_EQ(Download(device), cfg::kTransferDone);
    EXPECT_EQ(device.LastError(), "");
    // Register 101 becomes 0 because nothing was uploaded first: the download sends the image as
    // it stands, not just the register that was set.
    EXPECT_EQ(bench.slave.readHolding(100, 2), (std::vector<uint16_t>{7, 0}));
}

// A range the meter did not take says which registers and why, an exception
// with its code's meaning.
TEST_P(MeterEngine, AFailedRangeSaysWhy) {
    constexpr RegisterRange kWritten[] = {{100, 101}};
    const Model model{.imageBytes = 4, .registers = {100, 101}, .written = kWritten};
    const struct {
        const char* what;
        bool download;
        sim::Fault fault;
        std::string expected;
    } cases[] = {
        {"silent",
         false,
         {.kind = sim::Fault::kSilence, .count = 3},
         "Registers 100 to 101 could not be read: the instrument did not answer in time."},
        {"refused",
         true,
         {.kind = sim::Fault::kExceptionReply, .exceptionCode = 2, .count = 3},
         "Registers 100 to 101 could not be written: the instrument refused the frame with exception 2 (illegal "
         "data address)."},
        {"short",
         false,
         {.kind = sim::Fault::kShortReply, .count = 3},
         "Registers 100 to 101 could not be read: the reply was short or malformed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Device device(model, kTable);
        // The silent case has to wait for its timeout, so a short one keeps the test quick.
        bench.link.SetReplyTimeout(300);
        bench.server->Inject(c.fault);
        EXPECT_EQ(c.download ? Download(device) : Upload(device), cfg::kTransferFailed);
        EXPECT_EQ(device.LastError(), c.expected);
    }
    // A map no read can carry, and a closed link: nothing is sent, and the
    // reason is never empty.
    const Model wide{.imageBytes = 402, .registers = {100, 300}, .written = kWritten};
    // Registers 100 to 300 are 201, more than the 125 that one function 3 request may ask for.
    Device tooWide(wide, kTable);
    EXPECT_EQ(Upload(tooWide), cfg::kTransferFailed);
    EXPECT_EQ(tooWide.LastError(),
              "Registers 100 to 300 could not be read: the request does not fit a Modbus frame (no data, too many "
              "registers or an odd number of bytes); nothing was sent.");
    Device closed(model, kTable);
    CModbusR unopened;
    EXPECT_EQ(closed.Upload(&unopened, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(closed.LastError(), "Registers 100 to 101 could not be read: the link is closed.");
    // A null link is reported just like an unopened one.
    EXPECT_EQ(closed.Download(nullptr, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(closed.LastError(), "Registers 100 to 101 could not be written: the link is closed.");

    // A write echo that names other registers.
    bench.slave.setHandler(16, [](sim::Slave&, const sim::Bytes& pdu) {
        // A normal reply to function 16 repeats the start address and the count. Here the low
        // address byte is one higher, so a write to 100 is answered as 101 with the right count,
        // and nothing but a comparison of the addresses can notice it.
        return std::optional<sim::Bytes>(sim::Bytes{16, pdu[1], static_cast<uint8_t>(pdu[2] + 1), pdu[3], pdu[4]});
    });
    Device device(model, kTable);
    EXPECT_EQ(Download(device), cfg::kTransferFailed);
    EXPECT_EQ(device.LastError(),
              "Registers 100 to 101 could not be written: the reply named other registers than "
              "the frame.");
}

// The host's cancel abandons the link's waits: the upload under way ends at
// once as cancelled, with no failure to tell, and the image stays.
TEST_P(MeterEngine, AStoppedUploadIsCancelled) {
    const Model model{.imageBytes = 4, .registers = {100, 101}};
    Device device(model, kTable);
    device.SetRegister(100, 42);
    // Far longer than the five seconds allowed below, so the upload can pass only if its wait is
    // abandoned, not because it timed out.
    bench.link.SetReplyTimeout(30000);
    bench.server->Inject({.kind = sim::Fault::kSilence, .count = 3});
    // Waits until the request has reached the server, so the cancel lands in an upload that is
    // already waiting for its reply.
    std::thread host([&] {
        while (bench.server->RequestsReceived() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Set before the waits are abandoned: the upload then finds the flag when its wait ends,
        // and can tell a cancel from a link failure.
        cancel = 1;
        bench.link.AbandonWaits();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Upload(device), cfg::kTransferCancelled);
    // The thread uses the bench and the flag by reference, so it must end before the test does.
    host.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(device.LastError(), "");
    EXPECT_EQ(device.Register(100), 42);
}

INSTANTIATE_TEST_SUITE_P(Lines, MeterEngine, testing::Values(meter_test::Line::kSerial, meter_test::Line::kTcp),
                         [](const auto& info) { return std::string(meter_test::LineName(info.param)); });

TEST(MeterEngineFiles, AnUnfitFileIsRefusedWithItsReasonAndTheImageKept) {
    const Model model{.imageBytes = 4, .unfit = [](const cfg::TextTable&, std::span<const uint8_t> image) {
                          return std::string(image[0] == 0xFF ? "no such meter" : "");
                      }};
    Device device(model, kTable);
    const char good[4] = {1, 2, 3, 4};
    ASSERT_EQ(device.LoadFromBuffer(good, sizeof good), 4);
    const char unfit[4] = {'\xFF', 0, 0, 0};
    // Loading returns the bytes taken, so 0 means refused. The save that follows shows that the
    // earlier good image is still held.
    EXPECT_EQ(device.LoadFromBuffer(unfit, sizeof unfit), 0);
    EXPECT_EQ(device.LastError(), "no such meter");
    char saved[4] = {};
    ASSERT_EQ(device.SaveToBuffer(saved, sizeof saved), 4);
    EXPECT_EQ(std::vector<char>(saved, saved + 4), std::vector<char>(good, good + 4));
    EXPECT_EQ(device.LoadFromBuffer(good, sizeof good), 4);
    EXPECT_EQ(device.LastError(), "");
    // Without a rule of its own a new configuration is all zero.
    EXPECT_EQ(device.InitDefault(), 1);
    // Both words are unsigned and are added as int, so the sum is 0 only when each of them is.
    EXPECT_EQ(device.Word(0) + device.Word(2), 0);
}

}  // namespace
}  // namespace meter
