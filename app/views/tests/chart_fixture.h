#pragma once
// A history file for the chart tests, served by the fake analyzer plug-in of
// the acquisition tests behind a real data manager: 1000 records every 10 s
// from kFirst, and the channels and values each test describes.
#include <QDir>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"
#include "plugin_folder.h"
#include "qt_test.h"
#include "scoped_time_zone.h"

namespace views_test {

inline constexpr int64_t kFirst = 1700000000;
inline constexpr int kInterval = 10;
inline constexpr int kRecords = 1000;
inline constexpr int64_t kLast = kFirst + kInterval * (kRecords - 1);

// Channel 0: constant 50 on 0 .. 100, shown, red. Channel 1: 20 before a gap
// of records 300 .. 599, 80 after it, shown, green. Channel 2: 70, hidden,
// blue. Names and units in Chinese.
void FillThreeChannels(_tagDevConfig& config);
int ThreeChannelValues(int mode, double* value, double* fraction, int channel, uint64_t time);

class ChartTest : public testing_support::QtTest<> {
protected:
    void SetUp() override;

    // A data manager over the fake file, filled and answered by these.
    std::shared_ptr<acquisition::CDataManager> Open(std::function<void(_tagDevConfig&)> fill,
                                                    std::function<int(int, double*, double*, int, uint64_t)> values);
    std::shared_ptr<acquisition::CDataManager> OpenThreeChannels() {
        return Open(FillThreeChannels, ThreeChannelValues);
    }
    acquisition_test::AnalyzerFolder folder;
    acquisition::CAnalyzerRegistry registry;
    FakeAnalyzerControl* control = nullptr;
    std::optional<testing_support::ScopedTimeZone> zone;
};

#ifdef TAVERIC_TEST_ARTIFACT_DIR
// Keeps a picture among the artifacts of the test executable that includes
// this (the fixture itself is compiled once for all of them).
inline void KeepPicture(const QImage& image, const std::string& name) {
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    image.save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + ".png"));
}
#endif

}  // namespace views_test
