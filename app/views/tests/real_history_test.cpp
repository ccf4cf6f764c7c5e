// The trend curve, the data list and the circle chart drawn offscreen from a
// real history file: uploaded from the simulated Y8BS574 through its family
// analyzer, saved, and opened again through the registry as the program opens
// a file.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QStringList>
#include <QTest>

#include "family_bench.h"
#include "qt_test.h"
#include "text/date_time_text.h"
#include "views/model/data_list_state.h"
#include "views/model/view_texts.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"
#include "views/widgets/data_list.h"
#include "views/widgets/data_list_page.h"

namespace views_test {
namespace {

using namespace plotparse_test;

constexpr int kRecordSeconds = 60;
constexpr int kRecords = 40;

class RealHistory : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(views::ViewTexts()));
        UseFixedTimeZone();
        path = UploadedFile();
        data = families.NewManager();
        ASSERT_TRUE(data->OpenFile(path)) << path;
        ASSERT_NE(data->Config(), nullptr);
        config = data->Config();
        ASSERT_EQ(config->LastTime - config->FirstTime, static_cast<uint32_t>(kRecordSeconds * (kRecords - 1)));
        // The first channel is the one the pages show first.
        ASSERT_GT(config->ChannelCount, 0);
        ASSERT_TRUE(views::HasListColumn(config->Chnl[0].State));
        colour = views::ColorRef(config->Chnl[0].Clr).rgb();
        ASSERT_NE(colour, views::ColorRef(config->ClrBK).rgb());
    }

    // The last kRecords records of the instrument's history, uploaded and saved.
    std::string UploadedFile() {
        return UploadedHistoryFile(families, "Y8BS574", kRecords, kRecordSeconds, "boiler.VGY");
    }

    template <class Page>
    void Show(Page& page, int width = 868) {
        page.resize(width, 600);
        page.SetDataManager(data);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }

    // Pixels of the first channel's colour inside this rectangle of a picture.
    int ChannelPixels(const QImage& picture, const QRect& area) const {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) count += picture.pixel(x, y) == colour;
        }
        return count;
    }

    static void KeepPicture(const QImage& image, const std::string& name) {
        QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
        image.save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + ".png"));
    }

    InstalledFamilies families;
    std::string path;
    std::shared_ptr<acquisition::CDataManager> data;
    const _tagDevConfig* config = nullptr;
    QRgb colour = 0;
};

TEST_F(RealHistory, TheDataListShowsTheFirstRecordAsTheFileHoldsIt) {
    CDataListDlg page;
    Show(page);
    page.SetTimeRange(config->FirstTime, config->FirstTime);
    page.List().Redraw();
    KeepPicture(page.grab().toImage(), "real_history_list");
    page.List().CopyToClipboard();
    const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    const QStringList fields = lines[1].split(QLatin1Char('\t'));
    ASSERT_GE(fields.size(), 2);
    EXPECT_EQ(fields[0].toStdString(), app_text::FormatDateTimeText(config->FirstTime, false));
    int alarm = 0;
    const std::string text = data->GetChannelValueText(&alarm, 0, config->FirstTime);
    EXPECT_EQ(fields[1].toStdString(), text);
    // The text is the record's value, not a placeholder.
    double value = 0;
    ASSERT_EQ(data->GetNormalizedValue(0, &value, nullptr, 0, config->FirstTime), kValueValid);
    bool number = false;
    EXPECT_NEAR(QString::fromStdString(text).toDouble(&number), value, 0.5);
    EXPECT_TRUE(number) << text;
}

TEST_F(RealHistory, TheCurveDrawsTheFirstChannelAcrossThePlot) {
    CHisCurveDlg page;
    Show(page);
    page.SetRange(config->FirstTime, config->LastTime);
    CCurveCtrl& chart = page.Chart();
    KeepPicture(page.grab().toImage(), "real_history_curve");
    const views::Rect& plot = chart.State().Layout().plot;
    int columns = 0;
    for (int x = plot.left; x < plot.right; ++x) {
        columns += ChannelPixels(chart.Picture(), QRect(x, plot.top, 1, plot.Height())) > 0;
    }
    EXPECT_GT(columns, plot.Width() * 3 / 4);
}

TEST_F(RealHistory, TheCurveReadInSlicesEndsAsTheCurveReadAtOnce) {
    // Enough records that a column of the strip of a narrow page holds more
    // than a preview reads, so the first picture differs from the last.
    constexpr int kMany = 20000;
    path = UploadedHistoryFile(families, "Y8BS574", kMany, kRecordSeconds, "boiler_long.VGY");
    data = families.NewManager();
    ASSERT_TRUE(data->OpenFile(path)) << path;
    CHisCurveDlg atOnce;
    Show(atOnce, 560);
    CHisCurveDlg sliced;
    CCurveCtrl& chart = sliced.Chart();
    chart.Summaries().SetSliceRecords(1000);
    Show(sliced, 560);
    ASSERT_GT(kMany / chart.State().StripWidth(), 2 * views::ChannelSummary::kPreviewReads);
    EXPECT_TRUE(chart.Summaries().Building());
    EXPECT_FALSE(atOnce.Chart().Summaries().Building());
    const QImage first = chart.Picture();
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Summaries().Building(); }, 30000));
    KeepPicture(first, "real_history_curve_first");
    KeepPicture(chart.Picture(), "real_history_curve_read");
    EXPECT_NE(first, chart.Picture());
    EXPECT_EQ(chart.Picture(), atOnce.Chart().Picture());
}

TEST_F(RealHistory, TheCircleDrawsATraceOfTheFirstChannel) {
    CCirculDlg page;
    Show(page);
    page.SetTimeRange(config->FirstTime, config->LastTime);
    CCirculCtrl& chart = page.Chart();
    KeepPicture(page.grab().toImage(), "real_history_circle");
    EXPECT_FALSE(chart.State().Channels().empty());
    EXPECT_GT(ChannelPixels(chart.Picture(), chart.Picture().rect()), 100);
}

}  // namespace
}  // namespace views_test
