// The K55 pages and defaults without widgets, over all seven models: what
// the defaults hold, what each page's entries store at its model's offsets,
// the vacuum ranges, the virtual channels' page and the fit of typed numbers
// into their fields.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "k55_models.h"
#include "k55_texts.h"
#include "pages.h"
#include "timezone/time_zone.h"

namespace {

using namespace k55;

struct ModelCase {
    const tseries::Model* model;
    std::size_t reportAt, commAt;
};
const ModelCase kModels[] = {
    {&kK55B544, 552, 688}, {&kK55T544, 552, 688}, {&kK55T757, 536, 672}, {&kK55T754, 536, 672},
    {&kK55T774, 536, 672}, {&kK55T748, 536, 672}, {&kK55T742, 536, 672},
};
constexpr std::size_t kInputAt = 80, kAlarmAt = 336, kPrintAt = 512;

// The instrument's zone for the times of the print page, for the test's length.
class Zone {
public:
    explicit Zone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~Zone() {
        if (saved_.empty()) {
            unsetenv("TZ");
        } else {
            setenv("TZ", saved_.c_str(), 1);
        }
        tzset();
    }

private:
    std::string saved_;
};

// The seconds of a date and time read as UTC: what an instrument-local time
// of that reading holds.
int64_t LocalSeconds(int year, int month, int day, int hour) {
    std::tm tm{};
    tm.tm_year = year - 1900, tm.tm_mon = month - 1, tm.tm_mday = day, tm.tm_hour = hour;
    return static_cast<int64_t>(timegm(&tm));
}

class K55Pages : public testing::TestWithParam<ModelCase> {
protected:
    K55Pages() : device(*GetParam().model, EnglishTexts()) { EXPECT_EQ(device.InitDefault(), 1); }
    const K55Form& form() const { return FormOf(device.model()); }
    int Id(int shared, int own) const { return form().Id(shared, own); }
    tseries::Image& image() { return device.image(); }
    std::vector<uint8_t> Bytes() { return {image().All().begin(), image().All().end()}; }
    tseries::Device device;
};

INSTANTIATE_TEST_SUITE_P(Models, K55Pages, testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.model->code); });

TEST_P(K55Pages, DefaultsReadBack) {
    EXPECT_EQ(image().Text(2, 32), "Alias");
    EXPECT_EQ(image().Get<uint16_t>(44), 1);
    EXPECT_EQ(image().Get<uint16_t>(46), 4);
    EXPECT_EQ(image().Get<uint16_t>(68), 5);
    EXPECT_FALSE(device.KindPresent(kVirtualPage));
    for (int c = 0; c < 4; ++c) {
        const std::size_t at = kInputAt + 60 * static_cast<std::size_t>(c);
        EXPECT_EQ(image().Text(at + 2, 16), "Channel" + std::to_string(c + 1));
        EXPECT_EQ(image().Text(at + 20, 12), "%");
        EXPECT_EQ(image().Get<int16_t>(at + 32), 20000);
        EXPECT_EQ(image().Get<int16_t>(at + 34), 4000);
        EXPECT_EQ(image().Get<int16_t>(at + 36), 10000);
        EXPECT_EQ(image().Get<int16_t>(at + 38), 0);
        EXPECT_EQ(image().U8(at + 40), 2);
        EXPECT_EQ(image().Get<int16_t>(at + 48), 100);
        EXPECT_EQ(image().U8(at + 50), 2);
        EXPECT_EQ(image().U8(at + 43), 3);
        EXPECT_EQ(image().U8(GetParam().reportAt + 5 + 12 * c), 2);
        EXPECT_EQ(image().Get<uint32_t>(GetParam().reportAt + 12 + 12 * c), 100u);
    }
    EXPECT_EQ(image().Text(GetParam().reportAt + 64 + 13 * 4, 13), "Shift 5");
    EXPECT_EQ(image().U8(GetParam().reportAt + 53), 3);

    // The print times are instrument-local seconds of now.
    const int64_t now = tz::UtcToLocalTime(static_cast<int64_t>(std::time(nullptr)));
    const int64_t start = form().longPrint ? image().Get<int64_t>(kPrintAt + 8) : image().Get<uint32_t>(kPrintAt + 4);
    EXPECT_LE(std::abs(start - now), 5);
    EXPECT_EQ(image().Get<uint16_t>(kPrintAt + (form().longPrint ? 24 : 12)), 1);

    const std::size_t comm = GetParam().commAt;
    EXPECT_EQ(image().U8(comm + 2), 1);
    EXPECT_EQ(image().U8(comm + 3), 1);
    EXPECT_EQ(image().Get<uint32_t>(comm + 4), form().singlePort ? 9600u : 3u);
    if (!form().singlePort) {
        EXPECT_EQ(image().Get<uint16_t>(comm + 32), 502);
        EXPECT_EQ(image().Get<uint16_t>(comm + 36), 4);
        EXPECT_EQ(tseries::CommPage(device).View().at(5116).text, "192.168.1.100");
    }

    // As the pages show them.
    const cfg::PageView input = InputPage(device).View();
    EXPECT_EQ(input.at(Id(5046, 5047)).text, "20.000");
    EXPECT_EQ(input.at(Id(5048, 5049)).text, "100.00");
    EXPECT_EQ(input.at(Id(5049, 5050)).text, "1.00");
    EXPECT_EQ(input.at(Id(5138, 5169)).items.at(0), "4-20mA");
    EXPECT_EQ(input.at(5032).items.size(), 4u);
    EXPECT_EQ(tseries::CommPage(device).View().at(Id(5109, 5131)).selection, 3);  // 9600
    // The numeric edits take a '+' after an exponent.
    EXPECT_TRUE(InputPage(device).Form().plusAfterExponent);
}

// Over an uploaded image the defaults keep each channel's type and signal and
// take that signal's ranges: the signal byte as the page stores it, or a
// position in the type's list.
TEST_P(K55Pages, DefaultsKeepTheChannelsSignals) {
    const std::size_t second = kInputAt + 60, third = kInputAt + 120;
    image().SetU8(second + 18, 4);  // TC, position 3: "K"
    image().SetU8(second + 19, 3);
    image().SetU8(third + 18, 4);  // TC, "K" itself
    image().SetU8(third + 19, 17);
    EXPECT_EQ(device.InitDefault(), 1);
    for (const std::size_t at : {second, third}) {
        EXPECT_EQ(image().Get<int16_t>(at + 32), 13720);
        EXPECT_EQ(image().Get<int16_t>(at + 34), -2000);
        EXPECT_EQ(image().Get<int16_t>(at + 36), 1372);
        EXPECT_EQ(image().Get<int16_t>(at + 38), -200);
        EXPECT_EQ(image().U8(at + 18), 4);
    }
    EXPECT_EQ(image().U8(second + 19), 3);
    EXPECT_EQ(image().U8(third + 19), 17);
}

TEST_P(K55Pages, EachPageStoresAtItsModelsOffsets) {
    SystemPage system(device);
    EXPECT_TRUE(system.Edit(5001, "25.04").message.empty());
    EXPECT_EQ(image().Get<int16_t>(42), 250);
    system.Edit(5001, "-0.05");
    EXPECT_EQ(image().Get<int16_t>(42), 0);
    system.Select(Id(5154, 5175), 3);
    EXPECT_EQ(image().Get<uint16_t>(44), 10);
    image().Set<uint16_t>(44, 15);  // no row of the list
    EXPECT_EQ(system.View().at(Id(5154, 5175)).selection, -1);

    DisplayPage display(device);
    display.Select(Id(5092, 5098), 3);
    display.Select(Id(5094, 5105), 55);
    EXPECT_EQ(image().U8(59), 3);
    EXPECT_EQ(image().Get<uint16_t>(68), 60);
    if (form().scalePerChannel) {
        display.Select(5032, 2);
        display.Select(Id(5033, 5035), 1);
        EXPECT_EQ(image().U8(72), 1);
        EXPECT_EQ(image().U8(70), 0);
    } else {
        display.Select(5033, 1);
        EXPECT_EQ(image().U8(62), 1);
    }

    OutputPage output(device);
    output.Select(Id(5149, 5172), 2);
    EXPECT_TRUE(output.Edit(Id(5150, 5173), "1.5").message.empty());
    EXPECT_EQ(image().U8(322), 2);
    EXPECT_EQ(image().Get<int16_t>(324), 150);
    output.Select(Id(5149, 5172), 0);
    EXPECT_FALSE(output.View().at(Id(5150, 5173)).enabled);

    AlarmPage alarm(device);
    alarm.Select(5032, 1);
    alarm.Select(Id(5036, 5038), 1);
    EXPECT_TRUE(alarm.Edit(5017, "1.25").message.empty());
    EXPECT_EQ(image().U8(kAlarmAt + 44 + 2), 1);
    EXPECT_EQ(image().Get<int16_t>(kAlarmAt + 44 + 4), 125);
    EXPECT_EQ(image().U8(kAlarmAt + 44 + 6), 2);
    alarm.Edit(5017, "0.123456");  // at most four decimals
    EXPECT_EQ(image().Get<int16_t>(kAlarmAt + 44 + 4), 1234);
    EXPECT_EQ(image().U8(kAlarmAt + 44 + 6), 4);
    alarm.Select(Id(5131, 5165), 19);
    EXPECT_EQ(image().U8(kAlarmAt + 44 + 37), 19);
    EXPECT_EQ(alarm.View().at(Id(5131, 5165)).items.back(), "60 Min");

    ReportPage report(device);
    const std::size_t reportAt = GetParam().reportAt;
    report.Select(5032, 1);
    EXPECT_TRUE(report.Edit(Id(5034, 5036), "2.5").message.empty());
    EXPECT_EQ(image().Get<uint32_t>(reportAt + 12 + 12), 25u);
    EXPECT_EQ(image().U8(reportAt + 6 + 12), 1);
    report.Select(Id(5096, 5107), 3);
    EXPECT_EQ(image().U8(reportAt + 53), 5);
    report.Edit(Id(5101, 5112), "Night shift 12");  // 14 characters: 12 kept
    EXPECT_EQ(image().Text(reportAt + 64 + 52, 13), "Night shift ");

    tseries::CommPage comm(device);
    EXPECT_TRUE(comm.Edit(Id(5115, 5150), "5").message.empty());
    EXPECT_FALSE(comm.Edit(Id(5115, 5150), "248").message.empty());
    comm.Select(Id(5109, 5131), 4);
    EXPECT_EQ(image().U8(GetParam().commAt + 2), 5);
    EXPECT_EQ(image().Get<uint32_t>(GetParam().commAt + 4), form().singlePort ? 19200u : 4u);
}

// The shift rows are the T-series ones at the K55 places (count at 53, starts
// from 54, 13-byte tags from 64) under the model's control ids: shown as
// stored, a start out of the order of the day refused with the reason.
TEST_P(K55Pages, ReportShiftsAreTheSharedRowsAtTheK55Places) {
    ReportPage report(device);
    const std::size_t at = GetParam().reportAt;
    ASSERT_EQ(report.Select(Id(5096, 5107), 1).message, "");  // three shifts
    ASSERT_EQ(report.Select(Id(5103, 5115), 8).message, "");
    ASSERT_EQ(report.Select(Id(5105, 5119), 30).message, "");
    ASSERT_EQ(report.Select(5019, 16).message, "");
    EXPECT_EQ(image().U8(at + 53), 3);
    EXPECT_EQ((std::vector<uint8_t>{image().U8(at + 54), image().U8(at + 55), image().U8(at + 56)}),
              (std::vector<uint8_t>{8, 30, 16}));
    const cfg::PageView view = report.View();
    EXPECT_EQ(view.at(5027).text, "16:00");
    EXPECT_EQ(view.at(5028).text, "00:00");
    EXPECT_EQ(view.at(5029).text, "08:30");
    EXPECT_TRUE(view.at(Id(5099, 5110)).visible);
    EXPECT_FALSE(view.at(Id(5100, 5111)).visible);
    EXPECT_EQ(view.at(Id(5097, 5108)).text, "Shift 1");
    const std::vector<uint8_t> before = Bytes();
    EXPECT_NE(report.Select(5019, 6).message.find("shift 1"), std::string::npos) << "before shift 1's 08:30";
    EXPECT_EQ(Bytes(), before);
}

TEST_P(K55Pages, InputRangesFollowTypeSignalUnitAndPrecision) {
    InputPage input(device);
    const std::size_t at = kInputAt + 120;
    input.Select(5032, 2);
    input.Edit(Id(5148, 5171), "Oven");
    EXPECT_EQ(image().Text(at + 2, 16), "Oven");
    input.Select(Id(5136, 5168), 4);  // TC: its first signal, "S"
    EXPECT_EQ(image().U8(at + 18), 4);
    EXPECT_EQ(image().U8(at + 19), 14);
    EXPECT_FALSE(input.View().at(Id(5045, 5046)).enabled);
    input.Edit(Id(5133, 5166), "\uff26");  // Fahrenheit: the ranges follow
    EXPECT_EQ(image().Get<int16_t>(at + 32), 32144);
    EXPECT_EQ(image().Get<int16_t>(at + 38), -58);
    input.Select(Id(5138, 5169), 3);  // "K"
    EXPECT_EQ(image().Get<int16_t>(at + 32), 25016);
    EXPECT_EQ(image().Get<int16_t>(at + 34), -3280);
    EXPECT_EQ(image().Get<int16_t>(at + 36), 2501);
    EXPECT_EQ(image().Get<int16_t>(at + 38), -328);
    EXPECT_EQ(image().U8(at + 40), 0);
    input.Edit(Id(5133, 5166), "\u2103");  // back to Celsius
    EXPECT_EQ(image().Get<int16_t>(at + 32), 13720);

    input.Select(Id(5136, 5168), 0);  // Current, 4-20mA, two decimals
    image().Set<int16_t>(at + 52, 55);
    input.Select(5004, 1);
    EXPECT_EQ(image().Get<int16_t>(at + 36), 1000);
    EXPECT_EQ(image().Get<int16_t>(at + 52), 5);

    input.Edit(Id(5049, 5050), "1.250");
    EXPECT_EQ(image().Get<int16_t>(at + 48), 1250);
    EXPECT_EQ(image().U8(at + 50), 3);
    input.Edit(Id(5052, 5053), "12.3");
    EXPECT_EQ(image().U8(at + 41), 99);
    input.Edit(Id(5052, 5053), "-1");
    EXPECT_EQ(image().U8(at + 41), 0);

    // Next on the last channel keeps it.
    input.Select(5032, 3);
    input.Press(Id(5054, 5055));
    EXPECT_EQ(input.Channel(), 3);
    input.Press(Id(5055, 5056));
    EXPECT_EQ(input.Channel(), 2);
}

TEST_P(K55Pages, VacuumRangesAreLogarithmic) {
    InputPage input(device);
    const int high = Id(5048, 5049), low = Id(5047, 5048);
    input.Select(Id(5136, 5168), 5);
    cfg::PageView view = input.View();
    EXPECT_EQ(view.at(low).text, "1.0E+0");
    EXPECT_EQ(view.at(high).text, "1.0E+9");
    EXPECT_EQ(view.at(5004).items, std::vector<std::string>{"0"});
    EXPECT_TRUE(input.Edit(low, "2.5E-3").message.empty());
    EXPECT_EQ(image().Get<uint16_t>(kInputAt + 38), 0x19FD);
    const std::vector<uint8_t> before = Bytes();
    EXPECT_FALSE(input.Edit(low, "2.5").message.empty());
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(input.TextChanged(high, "2.x"));
    EXPECT_FALSE(input.TextChanged(high, "2.5E"));
    // The codes are no scaled values: a precision leaves them as they are.
    image().SetU8(kInputAt + 40, 2);
    input.Select(5004, 0);
    EXPECT_EQ(image().Get<uint16_t>(kInputAt + 38), 0x19FD);
}

// Decimals typed are capped at four, an unsigned field takes no negative
// number, and a value is limited before it is narrowed: what does not fit is
// refused with the range message and nothing changes.
TEST_P(K55Pages, TypedNumbersFitTheirFields) {
    InputPage input(device);
    EXPECT_TRUE(input.Edit(Id(5049, 5050), "1.00000").message.empty());
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 48), 10000);
    EXPECT_EQ(image().U8(kInputAt + 50), 4);
    input.Select(Id(5136, 5168), 8);  // Freq
    EXPECT_TRUE(input.Edit(Id(5059, 5061), "50.12345").message.empty());
    EXPECT_EQ(image().Get<int16_t>(kInputAt + 44), 5012);
    EXPECT_EQ(image().U8(kInputAt + 46), 2);

    ReportPage report(device);
    AlarmPage alarm(device);
    OutputPage output(device);
    output.Select(Id(5149, 5172), 1);
    const struct {
        cfg::IPageLogic* page;
        int id;
        const char* typed;
    } refused[] = {
        {&input, Id(5049, 5050), "40000"},
        {&input, Id(5046, 5047), "1e300"},
        {&report, Id(5034, 5036), "-1"},
        {&report, 5033, "5000000000"},
        {&report, 5033, "-0.5"},
        {&output, Id(5150, 5173), "400"},
        {&output, Id(5150, 5173), "300.01"},  // the range printed beside k and b
        {&alarm, 5015, "-400"},
        {&alarm, 5015, "-0.01"},  // a hysteresis below zero
        {&input, Id(5052, 5053), ""},
        {&input, Id(5052, 5053), "x"},
    };
    for (const auto& c : refused) {
        const std::vector<uint8_t> before = Bytes();
        const std::string message = c.page->Edit(c.id, c.typed).message;
        EXPECT_NE(message.find("range"), std::string::npos) << c.typed << ": " << message;
        EXPECT_EQ(Bytes(), before) << c.typed;
    }
    alarm.Select(Id(5036, 5038), 1);
    EXPECT_TRUE(alarm.Edit(5017, "3.5000").message.empty());  // four decimals would not fit
    EXPECT_EQ(image().Get<int16_t>(kAlarmAt + 4), 3500);
    EXPECT_EQ(image().U8(kAlarmAt + 6), 3);
}

// Filter and cut follow the engine's rows: an entry past 0.0 .. 9.9 is held
// to it, and a stored value past it is shown marked and named with its
// channel, as the host names it on opening, after an upload and before a
// download.
TEST_P(K55Pages, FilterAndCutAreHeldAndMarkedAsTheEnginesAre) {
    InputPage input(device);
    const int filter = Id(5052, 5053), cut = Id(5053, 5054);
    EXPECT_TRUE(input.Edit(filter, "12.3").message.empty());
    EXPECT_EQ(image().U8(kInputAt + 41), 99);
    EXPECT_TRUE(input.Edit(cut, "0.5").message.empty());
    EXPECT_EQ(image().U8(kInputAt + 42), 5);
    EXPECT_TRUE(input.OutOfRangeFields(10).empty());
    EXPECT_TRUE(input.View().at(filter).outOfRange.empty());

    image().SetU8(kInputAt + 2 * 60 + 41, 200);                   // channel 3
    const std::string third = input.View().at(5032).items.at(2);  // "Channel03", or "3" on K55B544
    EXPECT_EQ(input.OutOfRangeFields(10), std::vector<std::string>{third + " > Filter: 20.0"});
    input.Select(5032, 2);
    const cfg::ControlView shown = input.View().at(filter);
    EXPECT_EQ(shown.text, "20.0");
    EXPECT_FALSE(shown.outOfRange.empty());
    EXPECT_EQ(input.Channel(), 2);
}

TEST_P(K55Pages, ReportPrecisionKeepsTheInitialValue) {
    ReportPage report(device);
    const std::size_t channel = GetParam().reportAt + 4;
    report.Select(5004, 1);
    image().Set<uint32_t>(channel + 4, 1234);
    report.Select(5004, 2);
    EXPECT_EQ(image().Get<uint32_t>(channel + 4), 12340u);
    image().Set<uint32_t>(channel + 4, 12345);
    report.Select(5004, 0);
    EXPECT_EQ(image().Get<uint32_t>(channel + 4), 123u);
    image().Set<uint32_t>(channel + 4, 4000000000u);
    EXPECT_FALSE(report.Select(5004, 1).message.empty());
    EXPECT_EQ(image().U8(channel + 1), 0);
    // A shift cannot start before the one before it.
    report.Select(5105 == Id(5105, 5119) ? 5103 : 5115, 8);
    EXPECT_FALSE(report.Select(5019, 6).message.empty());
    EXPECT_TRUE(report.Select(5019, 16).message.empty());
    EXPECT_EQ(report.View().at(5027).text, "16:00");
}

TEST_P(K55Pages, AlarmPasteCopiesTheSourceAsItIsNow) {
    AlarmPage alarm(device);
    const std::vector<uint8_t> before = Bytes();
    alarm.Press(Id(5058, 5059));
    EXPECT_EQ(Bytes(), before);
    alarm.Press(Id(5057, 5058));
    alarm.Select(Id(5036, 5038), 2);
    alarm.Edit(5015, "1.5");
    alarm.Select(5032, 2);
    alarm.Press(Id(5058, 5059));
    const auto source = image().Bytes(kAlarmAt, 44);
    const auto pasted = image().Bytes(kAlarmAt + 88, 44);
    EXPECT_TRUE(std::equal(source.begin(), source.end(), pasted.begin()));
    EXPECT_EQ(image().Get<int16_t>(kAlarmAt + 88 + 34), 150);
}

// The print times are instrument-local seconds: a time typed in summer and
// one in winter each take the offset of their own date.
TEST_P(K55Pages, PrintTimesAreInstrumentLocal) {
    PrintPage print(device);
    const int start = Id(5109, 5130), end = Id(5111, 5137);
    const std::size_t startAt = kPrintAt + (form().longPrint ? 8 : 4);
    const std::size_t endAt = kPrintAt + (form().longPrint ? 16 : 8);
    const auto stored = [&](std::size_t at) {
        return form().longPrint ? image().Get<int64_t>(at) : int64_t{image().Get<uint32_t>(at)};
    };
    print.Select(Id(5120, 5159), 0);
    EXPECT_FALSE(print.View().at(start).enabled);
    EXPECT_FALSE(print.View().at(Id(5113, 5144)).enabled);
    print.Select(Id(5120, 5159), 1);
    EXPECT_FALSE(print.View().at(end).enabled);
    EXPECT_FALSE(print.View().at(Id(5114, 5147)).enabled);  // list mode: no channel
    print.Select(Id(5121, 5161), 1);
    print.Select(Id(5113, 5144), 1);
    EXPECT_TRUE(print.View().at(end).enabled);
    EXPECT_TRUE(print.View().at(Id(5114, 5147)).enabled);

    for (const char* zone : {"Asia/Shanghai", "Europe/Berlin"}) {
        Zone instrument(zone);
        EXPECT_TRUE(print.Edit(start, "2026-07-01 08:00:00").message.empty());
        EXPECT_TRUE(print.Edit(end, "2026-12-01 08:30:00").message.empty());
        EXPECT_EQ(stored(startAt), LocalSeconds(2026, 7, 1, 8)) << zone;
        EXPECT_EQ(stored(endAt), LocalSeconds(2026, 12, 1, 8) + 1800) << zone;
        EXPECT_EQ(print.View().at(start).text, "2026-07-01 08:00:00");
        EXPECT_EQ(print.View().at(end).text, "2026-12-01 08:30:00");
    }
    for (const char* typed :
         {"2026-02-30 08:00:00", "2026-07-01 24:00:00", "1969-12-31 23:00:00", "tomorrow", "2026-07-01"})
        EXPECT_FALSE(print.Edit(start, typed).message.empty()) << typed;
    print.Select(Id(5115, 5152), 10);
    EXPECT_EQ(image().Get<uint16_t>(kPrintAt + (form().longPrint ? 24 : 12)), 1440);
    EXPECT_EQ(print.View().at(Id(5115, 5152)).items.at(5), "01Hour");
    EXPECT_EQ(print.View().count(5116), form().printBlankAndType ? 1u : 0u);
}

// K55B544's lists name the analog channels, then the virtual ones, four at most.
TEST(K55B544Pages, ListsNameTheVirtualChannels) {
    tseries::Device device(kK55B544, EnglishTexts());
    device.image().Set<uint16_t>(46, 3);
    device.image().Set<uint16_t>(50, 2);
    InputPage input(device);
    const std::vector<std::string> names{"1", "2", "3", "V1"};
    EXPECT_EQ(input.View().at(5032).items, names);
    EXPECT_EQ(AlarmPage(device).View().at(5032).items, names);
    EXPECT_EQ(PrintPage(device).View().at(5114).items, names);
    EXPECT_EQ(OutputPage(device).View().at(5149).items, (std::vector<std::string>{"OFF", "1", "2", "3", "V1"}));
    input.Select(5032, 3);
    const cfg::PageView view = input.View();
    EXPECT_FALSE(view.at(5136).enabled);
    EXPECT_FALSE(view.at(5138).enabled);
    EXPECT_EQ(view.at(5136).items.size(), 13u);
    EXPECT_EQ(view.at(5136).items.back(), "Virtual");
    input.Select(5032, 0);
    EXPECT_EQ(input.View().at(5136).items.size(), 12u);
}

// Every choice of the virtual page reaches the image on its own selection.
TEST(K55B544Pages, VirtualChoicesAreStoredAsChosen) {
    tseries::Device device(kK55B544, EnglishTexts());
    device.image().Set<uint16_t>(46, 2);
    device.image().Set<uint16_t>(50, 2);
    VirtualPage page(device);
    constexpr std::size_t kFirst = 732, kSecond = 764;
    cfg::PageView view = page.View();
    EXPECT_EQ(view.at(5117).items, (std::vector<std::string>{"CH1", "CH2", "V1", "V2"}));
    EXPECT_EQ(view.at(5127).items, (std::vector<std::string>{"CH1", "CH2"}));
    EXPECT_EQ(view.at(5114).items, (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(view.at(5117).visible);

    page.Select(5115, 1);  // Sum
    page.Select(5117, 1);
    page.Select(5118, 2);
    page.Select(5119, 1);
    EXPECT_EQ(device.image().U8(kFirst + 2), 1);
    EXPECT_EQ(device.image().U8(kFirst + 3), 1);
    EXPECT_EQ(device.image().U8(kFirst + 4), 2);
    EXPECT_EQ(device.image().U8(kFirst + 5), 1);
    view = page.View();
    EXPECT_TRUE(view.at(5117).visible);
    EXPECT_TRUE(view.at(5121).visible);
    EXPECT_FALSE(view.at(5123).visible);
    EXPECT_FALSE(view.at(5129).visible);

    page.Select(5114, 1);
    page.Select(5115, 5);  // F0
    page.Select(5127, 1);
    page.Select(5126, 1);
    page.Select(5141, 0);
    EXPECT_FALSE(page.Edit(5129, "0").message.empty());
    EXPECT_FALSE(page.Edit(5129, "1000").message.empty());
    EXPECT_TRUE(page.Edit(5129, "30").message.empty());
    EXPECT_TRUE(page.Edit(5134, "121.1").message.empty());
    EXPECT_EQ(device.image().U8(kSecond + 2), 5);
    EXPECT_EQ(device.image().U8(kSecond + 24), 1);
    EXPECT_EQ(device.image().U8(kSecond + 25), 1);
    EXPECT_EQ(device.image().Get<int32_t>(kSecond + 16), 30);
    EXPECT_FLOAT_EQ(device.image().Get<float>(kSecond + 8), 121.1f);
    view = page.View();
    EXPECT_TRUE(view.at(5129).visible);
    EXPECT_FALSE(view.at(5117).visible);
    EXPECT_EQ(view.at(5134).text, "121.1");
    // The first record kept its choices.
    EXPECT_EQ(device.image().U8(kFirst + 3), 1);

    device.image().Set<uint16_t>(50, 1);
    EXPECT_EQ(page.View().at(5114).items, std::vector<std::string>{"1"});
}

// A form is read from its block table by register: one that states a print
// block, ports or virtual channels its blocks do not hold is refused (as a
// constant it does not compile).
TEST(K55Forms, AFormItsBlocksCannotHoldIsRefused) {
    const BlockTable b544 = Blocks({.print = 40, .comm = 44, .virtuals = 64, .carried = 128, .filler = 4});
    const BlockTable t757 = Blocks({.print = 24, .comm = 44, .carried = 128});
    const K55Form virtualForm = MakeForm(b544, {.virtualChannels = true, .longPrint = true});
    EXPECT_EQ(virtualForm.virtualRecords.at, 732u);
    EXPECT_EQ(virtualForm.virtualRecords.count, 2);
    EXPECT_EQ(virtualForm.comm.block.at, 688u);
    EXPECT_EQ(virtualForm.imageBytes, 928u) << "the blocks and four filler bytes";

    EXPECT_ANY_THROW(MakeForm(t757, {.longPrint = true})) << "a long print in 24 bytes";
    EXPECT_ANY_THROW(MakeForm(b544, {.virtualChannels = true})) << "a short print in 40 bytes";
    EXPECT_ANY_THROW(MakeForm(t757, {.singlePort = true})) << "one port in 44 bytes";
    EXPECT_ANY_THROW(MakeForm(t757, {.virtualChannels = true})) << "virtual channels without their block";
    EXPECT_ANY_THROW(MakeForm(b544, {.longPrint = true})) << "their block without virtual channels";
}

}  // namespace
