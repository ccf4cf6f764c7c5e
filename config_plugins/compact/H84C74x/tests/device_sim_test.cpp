// The H84C74x composition against the simulated instrument, over a
// pseudo-terminal and loopback TCP through our link: the download and the
// page's button write the 0x68 frame the instrument stores; sums other than
// 100 % are refused; faulty replies; the page's entries and sum.
#include <gtest/gtest.h>

#include <vector>

#include "gas_page.h"
#include "h84c74x_plugin.h"
#include "meter_bench.h"
#include "platform/byte_order.h"

namespace h84c74x {
namespace {

using meter_test::Line;
using sim::Bytes;

// Methane 90 %, nitrogen 6.5 %, carbon dioxide 3.5 %; ethane absent with a
// share left in the image.
void Fill(Device& device) {
    // Zeroing first leaves the 17 components not set below absent with no share. The three present
    // ones add up to 900000 + 65000 + 35000 = 1000000, exactly kWhole, so the 123456 of the absent
    // one would spoil the sum if it were counted.
    device.InitDefault();
    const auto set = [&](int i, uint32_t fraction, bool present) {
        platform::StoreLe<uint32_t>(device.Image().data() + FractionAt(i), fraction);
        platform::StoreLe<uint32_t>(device.Image().data() + PresentAt(i), present ? 1 : 0);
    };
    set(0, 900000, true);
    set(1, 65000, true);
    set(2, 35000, true);
    set(3, 123456, false);
}

// Component i takes four bytes from offset 4 * i, high word first. 65000 and 35000 fit in 16 bits,
// so only their low words, at 4 + 2 = 6 and 8 + 2 = 10, differ from zero. Component 3 stays zero
// because it is absent.
std::vector<uint8_t> ExpectedFrameData() {
    std::vector<uint8_t> data(84, 0);
    platform::StoreBe16(data.data() + 0, 900000 >> 16);
    platform::StoreBe16(data.data() + 2, 900000 & 0xFFFF);
    platform::StoreBe16(data.data() + 6, 65000);
    platform::StoreBe16(data.data() + 10, 35000);
    return data;
}

// Joins a device to a simulated instrument on the line under test. The bench is declared before
// lent because lent is built from its link, and members are constructed in order of declaration.
class H84C74xDevice : public testing::TestWithParam<Line> {
protected:
    H84C74xDevice() : bench(GetParam(), "H84C74x"), lent(bench.link), device(EnglishTexts()) {
        device.SetCommandLink(&lent);
        // A composition the instrument has not got: what it stores is seen.
        std::lock_guard lock(bench.slave.mutex());
        // 0xEE fills the same 84 bytes that Stored() copies, so an untouched store can't be
        // mistaken for a written composition, whose unused words are zero.
        std::fill(bench.slave.byteMemory().begin(), bench.slave.byteMemory().begin() + 84, 0xEE);
    }
    std::vector<uint8_t> Stored() {
        std::lock_guard lock(bench.slave.mutex());
        return {bench.slave.byteMemory().begin(), bench.slave.byteMemory().begin() + 84};
    }
    int Download() { return device.Download(&bench.link, &progress, &cancel); }

    meter_test::MeterBench bench;
    meter_test::LentLink lent;
    meter_test::ScriptedMessages messages;
    Device device;
    // Both cells start at values a transfer must overwrite, so a progress of 100 can only come
    // from Download.
    std::atomic<int> progress{-1};
    std::atomic<int> cancel{1};
};

TEST_P(H84C74xDevice, DownloadsThePresentSharesMostSignificantByteFirst) {
    Fill(device);
    ASSERT_EQ(Download(), cfg::kTransferDone);
    EXPECT_EQ(progress, 100);
    EXPECT_EQ(Stored(), ExpectedFrameData());
}

// Covers a sum that is too small and one that is too large. The empty image adds up to 0; making
// component 3 present gives 1000000 + 123456 = 1123456. Neither may change what the instrument
// stores.
TEST_P(H84C74xDevice, ASumOtherThanAWholeIsNotSent) {
    const std::vector<uint8_t> before = Stored();
    ASSERT_EQ(device.InitDefault(), 1);
    EXPECT_EQ(Download(), cfg::kTransferCancelled);
    Fill(device);
    platform::StoreLe<uint32_t>(device.Image().data() + PresentAt(3), 1);
    EXPECT_EQ(Download(), cfg::kTransferCancelled);
    // rfind with position 0 matches only at the start, so this is a test for the prefix.
    EXPECT_EQ(device.LastError().rfind("Sum=", 0), 0u) << device.LastError();
    EXPECT_NE(device.LastError().find("100.0000%!"), std::string::npos) << device.LastError();
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(messages.informed.empty());
}

// The replies here start at the function code. The status is therefore the second byte here but
// the third in the frame WriteGasComposition reads, where the address comes first. Only a
// well-formed reply with a nonzero status counts as a refusal; the others end as a failed
// transfer.
TEST_P(H84C74xDevice, RepliesDecideTheResult) {
    struct Case {
        const char* what;
        std::optional<Bytes> reply;
        int result;
    };
    const Case cases[] = {
        {"refused", Bytes{0x68, 0x01}, cfg::kTransferRefused},
        {"exception", sim::ExceptionPdu(0x68, 1), cfg::kTransferFailed},
        {"silence", std::nullopt, cfg::kTransferFailed},
        {"other function", Bytes{0x67, 0x00}, cfg::kTransferFailed},
    };
    Fill(device);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int frames = 0;
        // The handler holds references to this pass's counter and case, so it must be replaced
        // before any request is sent after the pass ends.
        bench.slave.setHandler(0x68, [&](sim::Slave&, const Bytes&) {
            ++frames;
            return c.reply;
        });
        EXPECT_EQ(Download(), c.result);
        // Only a refusal sets a text. The other cases show the empty string left by the clearing
        // at the start of Download, even right after the refused case.
        EXPECT_EQ(device.LastError(),
                  c.result == cfg::kTransferRefused ? "The instrument refused the gas composition." : "");
        EXPECT_EQ(frames, 1);  // one attempt only
    }
}

TEST_P(H84C74xDevice, UploadIsRefusedAndKeepsTheComposition) {
    Fill(device);
    // A copy, not a span: a view of the image would change along with it and the comparison below
    // would prove nothing.
    const std::vector<uint8_t> before(device.Image().begin(), device.Image().end());
    EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferRefused);
    EXPECT_EQ(device.LastError().rfind("The instrument keeps no composition that could be read", 0), 0u);
    EXPECT_EQ(device.LastError(), device.WhyNoUpload()) << "the reason a host gives before any upload";
    EXPECT_EQ(std::vector<uint8_t>(device.Image().begin(), device.Image().end()), before);
}

// The first press uses the identity the bench gives by itself and checks the question, the stored
// bytes and that the link is opened and closed once. The later presses replace the identity, so
// the model alone decides whether the frame is sent.
TEST_P(H84C74xDevice, ThePageButtonSendsOverTheHostsLinkToASupportedModel) {
    Fill(device);
    GasPage page(device);
    EXPECT_EQ(page.Press(1044).message, "Download successfully!");
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0], "Confirm to download gas composition?\nInstrument: address 1 on the bench");
    EXPECT_EQ(Stored(), ExpectedFrameData());
    EXPECT_EQ(lent.opened, 1);
    EXPECT_EQ(lent.closed, 1);

    struct Case {
        const char* identity;
        bool sent;
    };
    const Case cases[] = {{"H84N7701", true}, {"ZJH84C741", true}, {"W54N7412", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        // Wipes the composition stored by the previous press; otherwise the unsupported model
        // would seem to have received it.
        std::fill_n(bench.slave.byteMemory().begin(), 84, 0xEE);
        const std::string identity = c.identity;
        // The identity is captured by value, so the handler stays valid after the local string is
        // gone. The reply is the function code, the length of the text and the text itself.
        bench.slave.setHandler(0x41, [identity](sim::Slave&, const Bytes&) {
            Bytes reply{0x41, static_cast<uint8_t>(identity.size())};
            reply.insert(reply.end(), identity.begin(), identity.end());
            return std::optional<Bytes>(reply);
        });
        EXPECT_EQ(page.Press(1044).message, c.sent ? "Download successfully!"
                                                   : "The instrument does not support the function of gas "
                                                     "composition download!");
        // Checks both directions at once: a supported model must hold the expected bytes and an
        // unsupported one must not.
        EXPECT_EQ(Stored() == ExpectedFrameData(), c.sent);
    }
}

TEST_P(H84C74xDevice, ThePageButtonRefusesASumOtherThanAWholeBeforeOpeningTheLink) {
    Fill(device);
    // Without component 2 the sum is 900000 + 65000 = 965000, shown as 96.5000%.
    platform::StoreLe<uint32_t>(device.Image().data() + PresentAt(2), 0);
    GasPage page(device);
    EXPECT_EQ(page.Press(1044).message,
              "Sum=96.5000%\xEF\xBC\x8C"
              "does not meet the requriements of 100.0000%!");
    EXPECT_EQ(lent.opened, 0);
    // With the question declined the message is empty although the sum is still wrong, so the
    // question comes before the check of the sum.
    messages.answer = false;
    EXPECT_EQ(page.Press(1044).message, "");
}

INSTANTIATE_TEST_SUITE_P(Lines, H84C74xDevice, testing::Values(Line::kSerial, Line::kTcp),
                         [](const auto& info) { return std::string(meter_test::LineName(info.param)); });

// Component i has its check box at 1001 + 2 * i and its entry at 1002 + 2 * i; 1043 shows the sum.
// The entry is enabled only while its component is present.
TEST(H84C74xPage, EntriesFollowThePresenceAndTheSumFollowsThem) {
    Device device(EnglishTexts());
    device.InitDefault();
    GasPage page(device);
    EXPECT_EQ(page.View().at(1043).text,
              "Sum\xEF\xBC\x9A"
              "0.0000%");
    EXPECT_FALSE(page.View().at(1002).enabled);
    page.Select(1001, 1);
    EXPECT_TRUE(page.View().at(1002).enabled);
    // Digits past the fourth decimal are cut, not rounded: 12.34567 becomes 123456 units, where
    // rounding would give 123457.
    EXPECT_EQ(page.Edit(1002, "12.34567").message, "");
    EXPECT_EQ(device.Fraction(0), 123456u);
    EXPECT_EQ(page.View().at(1002).text, "12.3456");
    // A share above 100 % is answered with a message and the earlier value stays.
    EXPECT_NE(page.Edit(1002, "100.0001").message, "");
    EXPECT_EQ(device.Fraction(0), 123456u);
    page.Select(1003, 1);
    page.Select(1005, 1);
    page.Edit(1002, "50");
    page.Edit(1004, "30");
    page.Edit(1006, "20");
    EXPECT_EQ(page.View().at(1043).text,
              "Sum\xEF\xBC\x9A"
              "100.0000%");
    // An absent component keeps its share, which no longer counts.
    page.Select(1005, 0);
    // The 20 % typed for component 2 remains in the image as 200000 units, while the sum falls to
    // 50 + 30 = 80 %.
    EXPECT_EQ(device.Fraction(2), 200000u);
    EXPECT_EQ(page.View().at(1043).text,
              "Sum\xEF\xBC\x9A"
              "80.0000%");
}

TEST(H84C74xFiles, RoundTripsTheImageAndRefusesAShortFile) {
    Device device(EnglishTexts());
    std::vector<char> file(kImageBytes);
    // Multiplying by 5 gives 168 different byte values modulo 256, so a moved or swapped byte
    // would show in the comparison.
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i * 5 + 1);
    EXPECT_EQ(device.LoadFromBuffer(file.data(), static_cast<unsigned>(file.size())), 168);
    std::vector<char> saved(kImageBytes);
    EXPECT_EQ(device.SaveToBuffer(saved.data(), static_cast<unsigned>(saved.size())), 168);
    EXPECT_EQ(saved, file);
    // One byte less than the image is refused in both directions with 0, where success returns the
    // size.
    EXPECT_EQ(device.LoadFromBuffer(file.data(), 167), 0);
    EXPECT_EQ(device.SaveToBuffer(saved.data(), 167), 0);
}

}  // namespace
}  // namespace h84c74x
