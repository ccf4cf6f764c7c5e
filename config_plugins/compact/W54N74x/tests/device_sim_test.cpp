// The W54N74x device logic and its flow page against the simulated meter, over
// a pseudo-terminal and loopback TCP through our link: upload, edits through
// the page, download compared with the meter's registers, the command
// registers left alone by downloads and written only by the page's commands,
// refusals of values the page would not take, and faulty replies.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "flow_page.h"
#include "meter_bench.h"
#include "platform/byte_order.h"
#include "w54n74x_plugin.h"

namespace w54n74x {
namespace {

using meter_test::Line;
using sim::Bytes;

// Each test gets its own simulated meter and a device whose image nothing has filled yet, so a
// test starts with Upload or InitDefault before it relies on the contents.
class W54N74xDevice : public testing::TestWithParam<Line> {
protected:
    W54N74xDevice() : bench(GetParam(), "W54N74x"), device(EnglishTexts()) {}

    // The meter's registers 99-174 as the image holds them.
    std::vector<uint8_t> MeterImage() {
        // Reads the simulated meter directly, not through the device logic, so a transfer error
        // cannot hide itself in the comparison. Register 99 + i lands at byte 2i, low byte first:
        // address 1 in register 156 becomes bytes 114 = 1 and 115 = 0.
        std::vector<uint8_t> bytes(kImageBytes);
        const auto words = bench.slave.readHolding(kFirstRegister, kRegisterCount);
        for (std::size_t i = 0; i < words.size(); ++i) platform::StoreLe<uint16_t>(bytes.data() + 2 * i, words[i]);
        return bytes;
    }
    // A copy, so it can be kept and compared after the device's image has changed.
    std::vector<uint8_t> Image() const { return {device.Image().begin(), device.Image().end()}; }
    uint16_t MeterRegister(uint16_t reg) { return bench.slave.readHolding(reg, 1)[0]; }

    int Upload() { return device.Upload(&bench.link, &progress, &cancel); }
    int Download() { return device.Download(&bench.link, &progress, &cancel); }

    meter_test::MeterBench bench;
    Device device;
    // Both start at values a transfer must overwrite: the upload test expects 100 and 0, which
    // shows that Upload sets progress and clears cancel itself.
    std::atomic<int> progress{-1};
    std::atomic<int> cancel{1};
};

TEST_P(W54N74xDevice, UploadsTheRegistersAndShowsThemOnThePage) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(Image(), MeterImage());

    FlowPage page(device);
    const cfg::PageView view = page.View();
    // A list control's selection is a row number, so the text is looked up in its items; this
    // checks the row and the wording together.
    EXPECT_EQ(view.at(1011).items.at(view.at(1011).selection), "m3/h");
    EXPECT_EQ(view.at(1001).text, "250.0000");
    EXPECT_EQ(view.at(1015).text, "-1.250");
    EXPECT_EQ(view.at(1014).text, "1.23456");
    EXPECT_EQ(view.at(1004).items.at(view.at(1004).selection), "50 mm");
    EXPECT_EQ(view.at(1008).items.at(view.at(1008).selection), "9600");
    EXPECT_EQ(view.at(1012).text, "1");
    EXPECT_EQ(view.at(1018).text, "1.0100");
    // The correction points can be edited because the uploaded configuration has flow correction
    // switched on; the next test switches it off through control 1016 and expects the opposite.
    EXPECT_TRUE(view.at(1017).enabled);
}

TEST_P(W54N74xDevice, DownloadsPageEditsAndLeavesTheCommandsAndHiddenRegistersAlone) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    FlowPage page(device);
    page.Select(1011, 7);  // kg/min
    EXPECT_EQ(page.Edit(1001, "12.5").message, "");
    EXPECT_EQ(page.Edit(1015, "-1.25").message, "");
    EXPECT_EQ(page.Edit(1012, "17").message, "");
    page.Select(1008, 5);  // 38400
    page.Select(1016, 0);
    EXPECT_FALSE(page.View().at(1017).enabled);
    // One list control fills two registers: row 7 is stored as unit 2 in register 115 and time
    // base 1 in register 116.
    EXPECT_EQ(device.Register(kFlowUnit), 2);
    EXPECT_EQ(device.Register(kTimeBase), 1);
    // The page stores decimals as scaled integers: 12.5 with four places is 125000, and -1.25 with
    // three places is -1250, which has to be read back as a signed value.
    EXPECT_EQ(platform::LoadLe<uint32_t>(device.Image().data() + OffsetOf(kFlowRange)), 125000u);
    EXPECT_EQ(platform::LoadLe<int32_t>(device.Image().data() + OffsetOf(kZeroCorrection)), -1250);

    // Command words that came with the configuration (read back after a
    // command, or from a file) must not start the command again.
    device.SetRegister(kZeroAdjustment, 1);
    // SetRegister changes the image only; nothing reaches the meter before Download.
    device.SetRegister(kClearTotal, 1);
    // Registers no download writes: what the meter holds stays.
    bench.slave.writeHolding(100, {0xBEEF});
    // Registers 100 and 120 lie outside the written ranges. They are changed in the meter after
    // the upload, so the image still has the older values and a download that sent them would be
    // noticed.
    bench.slave.writeHolding(120, {0xCAFE});

    ASSERT_EQ(Download(), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    // The meter should equal the image except in four registers: 151 and 152 remain 0 in the meter
    // although the image holds 1, and 100 and 120 keep the values planted above.
    std::vector<uint8_t> expected = Image();
    platform::StoreLe<uint16_t>(expected.data() + OffsetOf(kZeroAdjustment), 0);
    platform::StoreLe<uint16_t>(expected.data() + OffsetOf(kClearTotal), 0);
    platform::StoreLe<uint16_t>(expected.data() + OffsetOf(100), 0xBEEF);
    platform::StoreLe<uint16_t>(expected.data() + OffsetOf(120), 0xCAFE);
    EXPECT_EQ(MeterImage(), expected);
}

TEST_P(W54N74xDevice, RefusesToDownloadValuesThePageWouldNotTake) {
    struct Case {
        const char* what;
        uint16_t reg;
        uint16_t value;
        const char* named;  // the setting the refusal names
    };
    // Each value lies just outside what the page takes, for example 248 for an address or 1000 for
    // a resection kept in tenths (100.0). Unit and time base share one control, so a bad time base
    // is reported as "Flow unit".
    const Case cases[] = {
        {"address 0", kAddress, 0, "Address"},
        {"address 248", kAddress, 248, "Address"},
        {"time constant 100", kTimeConstant, 100, "Time constant"},
        {"baud row 7", kBaudRate, 7, "Baud rate"},
        {"unit 4", kFlowUnit, 4, "Flow unit"},
        {"time base 3", kTimeBase, 3, "Flow unit"},
        {"diameter row 36", w54n74x::kDiameter, 36, "Diameter"},
        {"direction 2", kFlowDirection, 2, "Flow direction"},
        {"resection 100.0", kResection, 1000, "Flow resection(%)"},
    };
    // Taken before any download: the check runs ahead of the first write, so a refusal must leave
    // every register as it was.
    const std::vector<uint8_t> before = MeterImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the defaults, so the case's value is the only bad one and the refusal
        // cannot name a setting left over from the previous case.
        ASSERT_EQ(device.InitDefault(), 1);
        device.SetRegister(c.reg, c.value);
        EXPECT_EQ(Download(), cfg::kTransferCancelled);
        EXPECT_EQ(MeterImage(), before);
        // rfind with position 0 matches only at the start of the string, so this is a prefix test;
        // the full sentence is compared once, at the end.
        EXPECT_EQ(device.LastError().rfind(std::string("\"") + c.named + "\" holds a value", 0), 0u)
            << device.LastError();
    }
    // A flow range above 9999.9999 in its 32 bits.
    ASSERT_EQ(device.InitDefault(), 1);
    // Stored as 32 bits because the value spans registers 139 and 140. 100000000 / 10000 is
    // 10000.0000, one step above the limit.
    platform::StoreLe<uint32_t>(device.Image().data() + OffsetOf(kFlowRange), 100000000);
    EXPECT_EQ(Download(), cfg::kTransferCancelled);
    EXPECT_EQ(device.LastError(),
              "\"Flow range\" holds a value the meter does not take: correct it on the flow page before downloading.");
}

TEST_P(W54N74xDevice, ANewConfigurationIsOneTheMeterCanRunWith) {
    ASSERT_EQ(device.InitDefault(), 1);
    // Checked separately from the download so that a bad default shows up as the label of its
    // setting, not merely as a cancelled transfer.
    EXPECT_EQ(FlowPage::Unacceptable(device), 0);
    ASSERT_EQ(Download(), cfg::kTransferDone);
    EXPECT_EQ(MeterRegister(kAddress), 1);
    EXPECT_EQ(MeterRegister(kBaudRate), FlowPage::kDefaultBaudRow);
    EXPECT_EQ(MeterRegister(kClearTotal), 0);
}

TEST_P(W54N74xDevice, AnOutOfRangeEntryKeepsTheOldValue) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    FlowPage page(device);
    // Below the range, above it, and not a number: each must give a message and leave the uploaded
    // address 1 in the image.
    for (const char* text : {"0", "300", "abc"}) {
        SCOPED_TRACE(text);
        EXPECT_NE(page.Edit(1012, text).message, "");
        EXPECT_EQ(device.Register(kAddress), 1);
    }
    EXPECT_EQ(page.Edit(1003, "150").message, "Data over range, plsease set in 0 - 99!");
    EXPECT_EQ(device.Register(kTimeConstant), 5);

    // The Chinese build says its range, and why it refuses a download, in Chinese.
    Device chinese(ChineseTexts());
    ASSERT_EQ(chinese.InitDefault(), 1);
    FlowPage chinesePage(chinese);
    EXPECT_EQ(chinesePage.Edit(1003, "150").message, "数据超范围，请在0 - 99范围内设置数据！");
    chinese.SetRegister(kAddress, 0);
    // The simulated meter plays no part in this refusal: Download returns before it uses the link.
    // The label inside the Chinese sentence stays English because labels come from the shared
    // table.
    EXPECT_EQ(chinese.Download(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_EQ(chinese.LastError(), "“Address”的值仪表不接受：请先在流量页面改正，再下载。");
}

TEST_P(W54N74xDevice, FaultyRepliesFailTheUploadAndLeaveTheImage) {
    struct Case {
        const char* what;
        sim::Handler reply;
    };
    const Case cases[] = {
        {"exception",
         [](sim::Slave&, const Bytes& pdu) { return sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress); }},
        {"silence", [](sim::Slave&, const Bytes&) { return std::optional<Bytes>(); }},
        {"short",
         [](sim::Slave&, const Bytes&) {
             // Announces 150 bytes where 76 registers need 152, and carries only four.
             return std::optional<Bytes>(Bytes{0x03, 150, 0, 1, 0, 2});
         }},
        {"count lies",
         [](sim::Slave&, const Bytes&) {
             // The announced count is the right one, 152, but only 100 data bytes follow, so
             // checking the count alone would accept this reply.
             Bytes reply{0x03, 152};
             reply.resize(2 + 100, 0x55);
             return std::optional<Bytes>(reply);
         }},
    };
    ASSERT_EQ(device.InitDefault(), 1);
    const std::vector<uint8_t> kept = Image();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the meter's answer to function 3, the request Upload sends; each case overrides
        // the handler of the one before.
        bench.slave.setHandler(3, c.reply);
        EXPECT_EQ(Upload(), cfg::kTransferFailed);
        EXPECT_EQ(Image(), kept);
    }
}

TEST_P(W54N74xDevice, ARefusedWriteFailsTheDownloadAfterThreeTries) {
    int writes = 0;
    bench.slave.setHandler(16, [&writes](sim::Slave&, const Bytes& pdu) {
        ++writes;
        return std::optional<Bytes>(sim::ExceptionPdu(pdu[0], sim::kIllegalDataAddress));
    });
    ASSERT_EQ(device.InitDefault(), 1);
    EXPECT_EQ(Download(), cfg::kTransferFailed);
    // All three requests are tries at the first range. Download returns at the first range that
    // fails, so the later ranges are never sent and progress stays at 0.
    EXPECT_EQ(writes, 3);
    EXPECT_EQ(progress, 0);
}

// Runs every test of the suite once over the serial line and once over TCP, with the line's name
// in the test name.
INSTANTIATE_TEST_SUITE_P(Lines, W54N74xDevice, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return std::string(meter_test::LineName(info.param)); });

TEST(W54N74xFiles, RoundTripsTheImageAndRefusesAShortFile) {
    Device device(EnglishTexts());
    std::vector<char> file(kImageBytes);
    // The step 7 is odd, so the pattern repeats only after 256 bytes and all 152 bytes differ (3,
    // 10, 17 and so on); a shifted or swapped byte would show. Many of these values are ones the
    // page would refuse, such as address 10273: loading accepts them, and only Download checks.
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 7 + 3);
    EXPECT_EQ(device.LoadFromBuffer(file.data(), static_cast<unsigned>(file.size())), 152);
    std::vector<char> saved(kImageBytes);
    EXPECT_EQ(device.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size())), 152);
    EXPECT_EQ(saved, file);

    // One byte short of an image. The load must return 0 and keep the image loaded before, which
    // the second save confirms.
    const std::vector<char> shortFile(151, 0x11);
    EXPECT_EQ(device.LoadFromBuffer(shortFile.data(), static_cast<unsigned>(shortFile.size())), 0);
    EXPECT_EQ(device.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size())), 152);
    EXPECT_EQ(saved, file);
    // A buffer smaller than the image gets 0 rather than a partial save.
    EXPECT_EQ(device.SaveToBuffer(saved.data(), 100), 0);
}

class W54N74xCommands : public testing::TestWithParam<Line> {
protected:
    // lent wraps bench.link, so bench has to be declared before it: members are built in the order
    // of their declaration. The device is given the address of lent, and InitDefault supplies the
    // address 1 that the confirmation question quotes.
    W54N74xCommands() : bench(GetParam(), "W54N74x"), lent(bench.link), device(EnglishTexts()) {
        device.SetCommandLink(&lent);
        device.InitDefault();
    }
    uint16_t MeterRegister(uint16_t reg) { return bench.slave.readHolding(reg, 1)[0]; }

    meter_test::MeterBench bench;
    meter_test::LentLink lent;
    meter_test::ScriptedMessages messages;
    Device device;
};

TEST_P(W54N74xCommands, EachButtonWritesItsCommandOverTheHostsLinkAfterAsking) {
    FlowPage page(device);
    EXPECT_EQ(page.Press(1010).message, "Start zero adjustment successfully!");
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0], "Confirm zero adjustment?\nInstrument: address 1 on the bench");
    EXPECT_EQ(MeterRegister(kZeroAdjustment), 1);
    // The two commands are independent: starting the zero adjustment leaves the clear register at
    // 0.
    EXPECT_EQ(MeterRegister(kClearTotal), 0);
    EXPECT_EQ(page.Press(1009).message, "Claer successfully!");
    EXPECT_EQ(MeterRegister(kClearTotal), 1);
    EXPECT_EQ(lent.opened, 2);
    EXPECT_EQ(lent.closed, 2);
    // The commands neither read nor change the image.
    EXPECT_EQ(device.Register(kZeroAdjustment), 0);
}

TEST_P(W54N74xCommands, CancelOpensNothingAndFailuresSayWhy) {
    FlowPage page(device);
    messages.answer = false;
    EXPECT_EQ(page.Press(1010).message, "");
    EXPECT_EQ(lent.opened, 0);
    messages.answer = true;

    // The failed attempt is still counted in opened but gets no close, which is the one extra in
    // the last check: six presses that try to open, five closes.
    lent.available = false;
    EXPECT_EQ(page.Press(1010).message, "Open serial port failed!");
    lent.available = true;

    // Silence on function 0x41 means the instrument cannot be identified, and the command ends
    // there with its own message.
    bench.slave.setHandler(0x41, [](sim::Slave&, const Bytes&) { return std::optional<Bytes>(); });
    EXPECT_EQ(page.Press(1009).message, "Get instrument model failed!");

    struct Case {
        const char* identity;
        const char* message;
    };
    const Case cases[] = {
        {"W54N7412", "Start zero adjustment successfully!"},
        {"ZJW54N741", "Start zero adjustment successfully!"},  // judged from its third character
        {"W54N8412", "The instrument does not support the function of zero adjustment!"},
        {"H84C7401", "The instrument does not support the function of zero adjustment!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        // Resets the register so that a 1 written by an earlier case cannot pass for a write by
        // this one.
        bench.slave.writeHolding(kZeroAdjustment, {0});
        const std::string identity = c.identity;
        // The identity is captured by value because the handler stays installed in the simulated
        // meter after this iteration's string is gone.
        bench.slave.setHandler(0x41, [identity](sim::Slave&, const Bytes&) {
            // The length byte precedes the characters: 8 for W54N7412, 9 for ZJW54N741.
            Bytes reply{0x41, 0x00, static_cast<uint8_t>(identity.size())};
            reply.insert(reply.end(), identity.begin(), identity.end());
            return std::optional<Bytes>(reply);
        });
        EXPECT_EQ(page.Press(1010).message, c.message);
        // Only the success message begins with "Start"; both refusals begin with "The". The
        // expected register value therefore follows from the expected message.
        const bool written = std::string(c.message).starts_with("Start");
        EXPECT_EQ(MeterRegister(kZeroAdjustment), written ? 1 : 0);
    }
    // Every link that opened was closed again; the one that failed to open was not.
    EXPECT_EQ(lent.opened, lent.closed + 1);
}

TEST_P(W54N74xCommands, ARefusedCommandSaysSo) {
    // Only function 16 is refused. The identity query is still answered, so the press gets as far
    // as the write and reports that failure.
    bench.slave.setHandler(16, [](sim::Slave&, const Bytes& pdu) {
        return std::optional<Bytes>(sim::ExceptionPdu(pdu[0], sim::kIllegalDataValue));
    });
    FlowPage page(device);
    EXPECT_EQ(page.Press(1009).message, "Claer failed!");
}

INSTANTIATE_TEST_SUITE_P(Lines, W54N74xCommands, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return std::string(meter_test::LineName(info.param)); });

}  // namespace
}  // namespace w54n74x
