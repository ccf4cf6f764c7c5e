/*
 * Sets up a history file that exists only as answers from a fake analyzer plug-in, read through a
 * real data manager. SetUp fixes the time zone and date formats, loads the plug-in and keeps a
 * pointer to its control block. Open then hands that block two callbacks, one filling the
 * configuration and one answering record values, before it opens the file. The three-channel pair
 * of callbacks gives a constant, a gapped and a hidden channel.
 */
#include "chart_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fixed_text.h"
#include "platform/folders.h"
#include "views/model/view_texts.h"

namespace views_test {

void FillThreeChannels(_tagDevConfig& config) {
    config.FirstTime = kFirst;
    config.LastTime = kLast;
    config.RecordInterval = kInterval;
    config.ChannelCount = 3;
    config.ClrBK = 0x000000;
    config.ClrGrid = 0x404040;
    config.GridRecords = 100;
    WriteFixedText(config.Alias, "锅炉一号");
    const struct {
        const char* name;
        const char* unit;
        uint32_t colour;
        uint8_t state;
    } channels[] = {{"温度", "℃", 0x0000FF, kChannelShown},
                    {"压力", "MPa", 0x00FF00, kChannelShown},
                    {"流量", "", 0xFF0000, kChannelHidden}};
    for (int i = 0; i < 3; ++i) {
        _tagChnlInfo& c = config.Chnl[i];
        WriteFixedText(c.Name, channels[i].name);
        WriteFixedText(c.Unit, channels[i].unit);
        c.Clr = channels[i].colour;
        c.State = channels[i].state;
        c.RangeLo = 0;
        c.RangeHi = 100;
        c.Dot = 1;
        // Limits of a billion either way lie far outside the values of 20 to 80, so no alarm is
        // reached unless a test sets its own limits.
        c.AlarmLL = -1e9;
        c.AlarmL = -1e9;
        c.AlarmH = 1e9;
        c.AlarmHH = 1e9;
        c.PenWidth = 1;
    }
}

int ThreeChannelValues(int, double* value, double*, int channel, uint64_t time) {
    // Signed, so that a time before kFirst compares as smaller and doesn't wrap round in the
    // subtraction.
    const auto t = static_cast<int64_t>(time);
    // Only exact record times have a value: kFirst + 20 is record 2, while kFirst + 15 leaves a
    // remainder of 5 and gives none.
    if (t < kFirst || t > kLast || (t - kFirst) % kInterval != 0) return kValueNone;
    const int64_t record = (t - kFirst) / kInterval;
    switch (channel) {
        case 0: *value = 50; return kValueValid;
        case 1:
            // The gap covers times from kFirst + 3000 up to, but not including, kFirst + 6000;
            // value is left unwritten there.
            if (record >= 300 && record < 600) return kValueNone;
            *value = record < 300 ? 20 : 80;
            return kValueValid;
        case 2: *value = 70; return kValueValid;
        default: return kValueNone;
    }
}

void ChartTest::SetUp() {
    ASSERT_TRUE(app_text::RegisterTextTable(views::ViewTexts()));
    // Times show in UTC, dates and times in a fixed pattern.
    zone.emplace("UTC");
    // XDG_DATA_HOME must be set before the fixture starts, since the folder is built from it.
    const std::string data = std::string(std::getenv("XDG_DATA_HOME")) + "/QVX";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the steps below run.
    std::ofstream(data + "/Regional.ini") << "[International]\nsShortDate=yyyy-MM-dd\nsTimeFormat=HH:mm:ss\n";

    // The plug-in has to be in the folder before the registry loads it.
    const std::string path = folder.Place(acquisition_test::kAlpha, "Alpha.so");
    registry.LoadAnalyzerFolder(folder.path());
    control = acquisition_test::ResetControl(path);
    ASSERT_NE(control, nullptr);
    control->modelName = "K04T771";
}

// Both callbacks are set before OpenFile. A second call in the same test replaces them in the one
// shared control block.
std::shared_ptr<acquisition::CDataManager> ChartTest::Open(
    std::function<void(_tagDevConfig&)> fill, std::function<int(int, double*, double*, int, uint64_t)> values) {
    control->fillConfig = std::move(fill);
    control->recordValue = std::move(values);
    auto data = std::make_shared<acquisition::CDataManager>(registry);
    EXPECT_TRUE(data->OpenFile("/records/boiler.dat"));
    return data;
}

}  // namespace views_test
