// The shared pages over a second, made-up model whose layout differs from the
// T6BS ones in everything a layout carries: other block places and record
// sizes, sixteen channels, four outputs, 24-byte alarm records whose limits
// have two decimals, six display groups of 28 bytes with six entries and no
// scale mode, a brightness level, k with the precision's decimals, a 10-byte
// unit, a relay count the instrument reports, a record block without backup
// directory whose window is the third trigger, the 40-byte communication form
// with two ports and a time-out list, and the coarser bias. A family table
// chains to the T-series one and the family adds a row to a shared page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "derived_bytes.h"
#include "input_record.h"
#include "page_tables.h"
#include "shared_defaults.h"
#include "shared_pages.h"
#include "tseries_text_ids.h"
#include "tseries_texts.h"

namespace {

using namespace tseries;

constexpr std::size_t kSystemAt = 24, kRecordAt = 48, kInputAt = 68, kOutputAt = 868, kAlarmAt = 900, kDisplayAt = 1284,
                      kReportAt = 1456, kPrintAt = 1708, kCommAt = 1716, kDeviceInfoAt = 1756, kCalibrationAt = 1820,
                      kImageBytes = 2556;
constexpr int kChannels = 16;

constexpr PageLayout kLayout{
    .bias = 1e-5,
    .relays = {.at = kDeviceInfoAt + 4},
    .system = {.block = {kSystemAt, 24}},
    .record = {.block = {kRecordAt, 20}, .backupHourAt = 5, .timerEvent = 3},
    .display = {.block = {kDisplayAt, 172},
                .groupBytes = 28,
                .groups = 6,
                .entries = 6,
                .brightness = Brightness::kLevel,
                .scaleMode = false},
    .input = {.records = {kInputAt, 50, kChannels},
              .unitBytes = 10,
              .tagLimit = 16,
              .unitLimit = 10,
              .digital = false,
              .calibration = {kCalibrationAt, 46, kChannels}},
    .output = {.records = {kOutputAt, 8, 4}},
    .alarm = {.records = {kAlarmAt, 24, kChannels}, .hysteresisAt = 4, .pointsAt = 8, .decimalsAt = kAbsent},
    .report = {.block = {kReportAt, 252}, .channels = {kReportAt + 60, 12, kChannels}},
    .print = {.block = {kPrintAt, 8}},
    .comm = {.block = {kCommAt, 40},
             .parityAt = 8,
             .secondPortAt = 12,
             .ethernetAt = 20,
             .tcpPortAt = 32,
             .timeoutAt = 34,
             .timeoutList = true},
};

constexpr uint8_t kInputCards[] = {1, 3};

void MadeUpDefaults(Image& image, const Model& model, const cfg::TextTable& texts) {
    for (const std::size_t slot : {0u, 12u}) {
        image.SetU8(slot, 1);
        image.SetU8(slot + 1, 8);
    }
    image.SetU8(kDeviceInfoAt + 4, 3);
    DefaultSharedFields(image, *model.layout, texts, InputChannelCount(model, image), 10);
}

const Model kMadeUp{.code = "MADEUP1",
                    .settings = {"MADEUP"},
                    .imageSize = kImageBytes,
                    .configSize = kImageBytes,
                    .buffer = {kImageBytes},
                    .commitRegister = 48000,
                    .cards = {.at = 0, .count = 2, .bytes = 12, .inputTypes = kInputCards},
                    .channels = {.cap = kChannels},
                    .layout = &kLayout,
                    .initDefault = MadeUpDefaults};

// The family's own: a compensation channel after the cold-junction mode, and
// a cold-junction list worded its way.
constexpr int kCompensationLabel = 700001;
constexpr std::string_view kCompensation[] = {"Auto", "Manual", "Chnl"};
constexpr cfg::TextEntry kFamilyTexts[] = {{kCompensationLabel, "Chnl:"}};
constexpr cfg::ListEntry kFamilyLists[] = {{text::ListId(kSystemPage, 5094), kCompensation}};
constexpr cfg::TextTable kFamilyEnglish{cfg::PluginLanguage::kEnglish, kFamilyTexts, kFamilyLists, &kEnglishTexts};

std::vector<SystemPage::Row> CompensationChannel() {
    return {{.id = 5095,
             .kind = cfg::ControlKind::Combo,
             .label = kCompensationLabel,
             .row = 4,
             .field = SelectionByte(20),
             .enabled = [](const SystemPage& p) { return p.image().U8(kSystemAt + 19) == 2; },
             .options = [](const SystemPage& p) { return ChannelOptions(p.device(), false); }}};
}

class MadeUpLayout : public testing::Test {
protected:
    MadeUpLayout() : device(kMadeUp, kFamilyEnglish) { device.InitDefault(); }
    Image& image() { return device.image(); }
    std::vector<uint8_t> Bytes(std::size_t at, std::size_t count) {
        const auto bytes = image().Bytes(at, count);
        return {bytes.begin(), bytes.end()};
    }
    Device device;
};

// One user action on a page and the bytes it leaves at their place in the image.
struct Entry {
    const char* what;
    std::function<std::unique_ptr<cfg::IPageLogic>(Device&)> page;
    std::function<cfg::Outcome(cfg::IPageLogic&)> act;
    std::size_t at;
    std::vector<uint8_t> bytes;
};

template <class Page>
std::unique_ptr<cfg::IPageLogic> Make(Device& device) {
    return std::make_unique<Page>(device);
}

std::function<cfg::Outcome(cfg::IPageLogic&)> Typed(int id, const char* text) {
    return [=](cfg::IPageLogic& page) { return page.Edit(id, text); };
}
std::function<cfg::Outcome(cfg::IPageLogic&)> Chosen(std::vector<std::pair<int, int>> picks) {
    return [=](cfg::IPageLogic& page) {
        cfg::Outcome outcome;
        for (const auto& [id, index] : picks) outcome = page.Select(id, index);
        return outcome;
    };
}
// A choice that enables an edit, then the edit.
std::function<cfg::Outcome(cfg::IPageLogic&)> ChosenThenTyped(int choice, int index, int id, const char* text) {
    return [=](cfg::IPageLogic& page) {
        page.Select(choice, index);
        return page.Edit(id, text);
    };
}

TEST_F(MadeUpLayout, EveryEntryLandsAtTheLayoutsPlace) {
    const std::size_t group5 = kDisplayAt + 4 + 28 * 5;
    const Entry entries[] = {
        {"cold junction", Make<SystemPage>, Typed(5001, "-1.25"), kSystemAt + 16, {0xF4, 0xFF}},
        {"backup minute", Make<RecordPage>, Chosen({{5124, 30}}), kRecordAt + 6, {30}},
        {"relay R03", Make<RecordPage>, Chosen({{5156, 2}, {5159, 2}}), kRecordAt + 11, {2}},
        {"brightness level", Make<DisplayPage>, Chosen({{5090, 7}}), kDisplayAt, {7}},
        {"group 6, entry 6", Make<DisplayPage>, Chosen({{5076, 5}, {5087, 16}, {5088, 9}}), group5 + 4 + 20, {16, 9}},
        {"unit in 10 bytes",
         Make<InputPage>,
         Typed(5133, "abcdefghijkl"),
         kInputAt + 16,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 0}},
        {"k at the precision", Make<InputPage>, Typed(5049, "1.5"), kInputAt + 44, {150, 0}},
        {"the fourth output", Make<OutputPage>, Chosen({{5150, 3}, {5149, 2}}), kOutputAt + 24, {2}},
        // 1.99999 is 2.00 only with the coarser bias.
        {"output k, biased", Make<OutputPage>, ChosenThenTyped(5149, 1, 5049, "1.99999"), kOutputAt + 4, {200, 0}},
        {"hysteresis at 4", Make<AlarmPage>, Typed(5015, "0.5"), kAlarmAt + 4, {50, 0}},
        {"a limit in hundredths",
         Make<AlarmPage>,
         ChosenThenTyped(5038, 1, 5018, "12.345"),
         kAlarmAt + 12,
         {1, 0, 0xD2, 0x04}},
        {"report initial", Make<ReportPage>, Typed(5033, "12.5"), kReportAt + 60 + 8, {0, 0, 0x48, 0x41}},
        {"parity at 8", Make<CommPage>, Chosen({{5111, 2}}), kCommAt + 8, {2}},
        {"second port", Make<CommPage>, Chosen({{5113, 7}, {5114, 1}}), kCommAt + 12, {0x00, 0xC2, 0x01, 0, 1}},
        {"gateway", Make<CommPage>, Typed(5121, "10.0.0.254"), kCommAt + 28, {10, 0, 0, 254}},
        {"time-out list", Make<CommPage>, Chosen({{5123, 59}}), kCommAt + 34, {60, 0}},
    };
    for (const Entry& e : entries) {
        auto page = e.page(device);
        EXPECT_EQ(e.act(*page).message, "") << e.what;
        EXPECT_EQ(Bytes(e.at, e.bytes.size()), e.bytes) << e.what;
    }
    EXPECT_EQ(AlarmPage(device).View().at(5018).text, "12.34");
}

TEST_F(MadeUpLayout, ThePagesShowTheLayoutsCountsAndForms) {
    const cfg::PageView display = DisplayPage(device).View();
    EXPECT_EQ(display.at(5076).items.size(), 6u);
    EXPECT_EQ(display.at(5090).items.front(), "0");
    EXPECT_EQ(display.at(5090).items.back(), "10");
    EXPECT_EQ(display.at(5090).selection, 10);
    EXPECT_EQ(display.count(5087), 1u);
    EXPECT_EQ(display.count(5093), 0u) << "a seventh entry";
    EXPECT_EQ(display.count(5097), 0u) << "the scale mode";
    EXPECT_EQ(display.at(5077).items.size(), 17u);

    const cfg::PageView output = OutputPage(device).View();
    EXPECT_EQ(output.at(5150).items.size(), 4u);
    const cfg::PageView alarm = AlarmPage(device).View();
    EXPECT_EQ(alarm.at(5037).items, (std::vector<std::string>{"OFF", "R01", "R02", "R03"}));
    EXPECT_EQ(alarm.at(5032).items.size(), 16u);
    const cfg::PageView input = InputPage(device).View();
    EXPECT_EQ(input.at(5136).items.size(), 10u) << "no Digital type";
    EXPECT_EQ(input.at(5049).text, "1.00");
    EXPECT_EQ(input.count(5059), 1u) << "the calibration dialog";
    const cfg::PageView print = PrintPage(device).View();
    EXPECT_EQ(print.count(5119), 0u);
    const cfg::PageView comm = CommPage(device).View();
    EXPECT_EQ(comm.at(5123).items.back(), "60 s");
    EXPECT_EQ(comm.count(5110), 0u) << "the time-out is a list here";

    RecordPage record(device);
    EXPECT_EQ(record.View().count(5162), 0u) << "no backup directory";
    ASSERT_EQ(record.Select(5156, 3).message, "");
    EXPECT_TRUE(record.View().at(5160).visible) << "the third trigger opens the window";
    EXPECT_FALSE(record.View().at(5159).visible);
    EXPECT_EQ(record.Edit(5160, "08:30:00").message, "");
    EXPECT_EQ(Bytes(kRecordAt + 14, 3), (std::vector<uint8_t>{8, 30, 0}));
    ASSERT_EQ(record.Select(5156, 2).message, "");
    EXPECT_EQ(record.View().at(5159).items.size(), 3u);
}

// The report page's initial value and multiplier are floats: what no float
// holds is refused with the float's limits, never sent as infinity.
// A value out of range is named by what opens its line when the row has no
// label of its own: a shift's hour by the shift's number.
TEST_F(MadeUpLayout, AShiftsHourOutOfRangeIsNamedByItsShift) {
    image().SetU8(kReportAt + 55, 3);
    image().SetU8(kReportAt + 45 + 2, 30);
    ReportPage page(device);
    EXPECT_EQ(page.OutOfRangeFields(5), (std::vector<std::string>{"2: 30"}));
}

TEST_F(MadeUpLayout, TheReportFloatsRefuseWhatNoFloatHolds) {
    ReportPage page(device);
    const auto before = Bytes(kReportAt + 60, 12);
    for (const int id : {5033, 5034}) {
        for (const char* typed : {"1e40", "-1e39", "1e999", "inf", "nan"}) {
            const std::string message = page.Edit(id, typed).message;
            EXPECT_NE(message.find("340282346638528859811704183484516925440"), std::string::npos)
                << id << ": " << typed << ": " << message;
        }
    }
    EXPECT_EQ(Bytes(kReportAt + 60, 12), before);
    ASSERT_EQ(page.Edit(5034, "3e38").message, "");
    EXPECT_EQ(image().Get<float>(kReportAt + 60 + 4), 3e38f);
}

// The record page shows the controls of the stored trigger event; an event
// its list does not name leaves them as they were shown, all eleven on a page
// that has known none yet. The daily window takes its times as typed, the
// start after the end too: the note asks, the instrument takes either.
TEST_F(MadeUpLayout, RecordTriggersShowTheirControlsAndAnUnknownOneLeavesThem) {
    const std::vector<int> all{5080, 5157, 5158, 5081, 5159, 5077, 5082, 5160, 5083, 5161, 5084};
    const std::vector<int> alarm{5080, 5157, 5158}, relay{5081, 5159}, timer{5077, 5082, 5160, 5083, 5161, 5084};
    const struct {
        const char* what;
        std::vector<uint8_t> triggers;  // stored one after another, the page viewed after each
        std::vector<int> shown;
    } cases[] = {
        {"unknown on a new page", {9}, all},
        {"alarm", {1}, alarm},
        {"relay", {2}, relay},
        {"timer (the layout's third)", {3}, timer},
        {"power on", {5}, {}},
        {"manual", {0}, {}},
        {"unknown after relay", {2, 6}, relay},
        {"unknown after timer", {3, 255}, timer},
        {"unknown, then alarm", {200, 1}, alarm},
    };
    for (const auto& c : cases) {
        RecordPage page(device);
        cfg::PageView view;
        for (const uint8_t trigger : c.triggers) {
            image().SetU8(kRecordAt + 8, trigger);
            view = page.View();
        }
        for (const int id : all)
            EXPECT_EQ(view.at(id).visible, std::count(c.shown.begin(), c.shown.end(), id) == 1) << c.what << " " << id;
        EXPECT_EQ(view.at(5156).selection, c.triggers.back() < 6 ? c.triggers.back() : -1) << c.what;
    }

    RecordPage page(device);
    ASSERT_EQ(page.Select(5156, 3).message, "");
    EXPECT_EQ(page.Edit(5160, "22:00:00").message, "");
    EXPECT_EQ(page.Edit(5161, "06:30").message, "");
    EXPECT_EQ(page.Edit(5160, "06:30:00").message, "") << "a start at the end";
    EXPECT_EQ(Bytes(kRecordAt + 14, 6), (std::vector<uint8_t>{6, 30, 0, 6, 30, 0}));
    EXPECT_NE(page.Edit(5161, "24:00:00").message, "");
    EXPECT_NE(page.Edit(5161, "noon").message, "");
    EXPECT_EQ(Bytes(kRecordAt + 17, 3), (std::vector<uint8_t>{6, 30, 0}));
}

TEST_F(MadeUpLayout, KFollowsThePrecisionThroughTheRules) {
    InputPage page(device);
    ASSERT_EQ(page.Edit(5049, "2.5").message, "");
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 44), 250);
    ASSERT_EQ(page.SelectPrecision(1).message, "");
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 44), 25) << "k rescaled with the view range and b";
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 42), 1000);
    EXPECT_EQ(page.View().at(5049).text, "2.5");
    ASSERT_EQ(page.SelectChannelType(4).message, "");  // TC, precision 1
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 44), 10) << "k = 1 at the signal's precision";
    EXPECT_EQ(image().U8(kInputAt + 48), 0) << "no decimals byte is written";
    // The Fahrenheit unit in the wider field still counts.
    ASSERT_EQ(page.SelectSignal(3).message, "");  // K
    ASSERT_EQ(page.Edit(5133, "\uff26").message, "");
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 42), 25016);
}

TEST_F(MadeUpLayout, DefaultsAndGroupFlagsFollowTheLayout) {
    for (int n = 0; n < kChannels; ++n) {
        const std::size_t input = kInputAt + 50 * static_cast<std::size_t>(n);
        EXPECT_EQ(image().Text(input, 16), "Channel" + std::to_string(n + 1));
        EXPECT_EQ(image().Text(input + 16, 10), "%");
        EXPECT_EQ(image().Get<int16_t>(input + 44), 100);
        EXPECT_EQ(image().U8(kAlarmAt + 24 * static_cast<std::size_t>(n) + 1), 1);
        EXPECT_EQ(image().Get<float>(kReportAt + 60 + 12 * static_cast<std::size_t>(n) + 4), 1.0f);
    }
    // Entries 1 .. 16 over the six groups of six: group 3 ends with two empty entries.
    const auto entry = [&](int g, int m) { return kDisplayAt + 4 + 28 * std::size_t(g) + 4 + 4 * std::size_t(m); };
    EXPECT_EQ(image().U8(entry(2, 3)), 16);
    EXPECT_EQ(image().U8(entry(2, 4)), 0);
    EXPECT_EQ(image().U8(entry(5, 5) + 1), 35 % 10);
    EXPECT_EQ(image().U8(kDisplayAt), 10);
    MarkDisplayGroups(GroupsOf(kLayout.display), image().Bytes(kDisplayAt, 172));
    for (int g = 0; g < 6; ++g) EXPECT_EQ(image().U8(kDisplayAt + 4 + 28 * std::size_t(g)), g < 3 ? 1 : 0) << g;
}

TEST_F(MadeUpLayout, AFamilyAddsItsRowAndWordsTheSharedOnesItsWay) {
    SystemPage page(device, CompensationChannel());
    cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5094).items.back(), "Chnl") << "the family's list over the T-series one";
    EXPECT_EQ(page.Texts().Text(text::LabelId(kSystemPage, 5094)), "Cold Junction:") << "the rest from the base";
    EXPECT_FALSE(view.at(5095).enabled);
    ASSERT_EQ(page.Select(5094, 2).message, "");
    view = page.View();
    EXPECT_TRUE(view.at(5095).enabled);
    EXPECT_EQ(view.at(5095).items.size(), 16u);
    ASSERT_EQ(page.Select(5095, 11).message, "");
    EXPECT_EQ(image().U8(kSystemAt + 20), 11);

    cfg::PageTables tables = PageTablesAt<SystemPage, kSystemPage>(kLayout).front();
    const auto more = CompensationChannel();
    for (const cfg::ControlInfo& control : cfg::ControlsOf<SystemPage>(more)) tables.controls.push_back(control);
    const cfg::TextTable chinese{cfg::PluginLanguage::kChinese, kFamilyTexts, kFamilyLists, &kChineseTexts};
    EXPECT_TRUE(cfg::CheckTables({"MADEUP1", {tables}}, kFamilyEnglish, chinese).empty());
}

// Every shared page's tables at a layout, each as its page class states them.
cfg::PluginTables EveryPage(const char* code, const PageLayout& layout) {
    cfg::PluginTables tables{code, {}};
    for (const auto pagesAt : {PageTablesAt<SystemPage, kSystemPage>, PageTablesAt<DisplayPage, kDisplayPage>,
                               PageTablesAt<InputPage, kInputPage>, PageTablesAt<OutputPage, kOutputPage>,
                               PageTablesAt<RecordPage, kRecordPage>, PageTablesAt<AlarmPage, kAlarmPage>,
                               PageTablesAt<ReportPage, kReportPage>, PageTablesAt<PrintPage, kPrintPage>,
                               PageTablesAt<CommPage, kCommPage>})
        for (cfg::PageTables& page : pagesAt(layout)) tables.pages.push_back(std::move(page));
    return tables;
}

// Every shared page's rows lie inside their records at this layout, and every
// text they name is in both T-series tables.
TEST(SharedPageTables, AgreeWithASecondLayout) {
    const cfg::PluginTables tables = EveryPage("MADEUP1", kLayout);
    const auto input = std::find_if(tables.pages.begin(), tables.pages.end(),
                                    [](const cfg::PageTables& page) { return page.kind == kInputPage; });
    ASSERT_LT(input + 1, tables.pages.end());
    EXPECT_EQ(input[1].kind, kCalibrationDialog) << "the input page's dialog, right after it";
    const auto problems = cfg::CheckTables(tables, kEnglishTexts, kChineseTexts);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    // The widest form of every page, too.
    PageLayout widest = kLayout;
    widest.print.full = true;
    widest.display.entries = 8;
    widest.display.groupBytes = 36;
    widest.display.scaleMode = true;
    widest.record.backupDirAt = 7;
    widest.input.kDecimalsAt = 48;
    widest.comm.timeoutList = false;
    EXPECT_TRUE(cfg::CheckTables(EveryPage("WIDEST", widest), kEnglishTexts, kChineseTexts).empty());
}

}  // namespace
