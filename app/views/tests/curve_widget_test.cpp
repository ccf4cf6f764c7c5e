// The trend curve drawn offscreen from a data manager over the fake analyzer.
#include <QApplication>
#include <QTest>
#include <memory>

#include "chart_fixture.h"
#include "views/model/curve_scale.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/context_menu.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"

namespace views_test {
namespace {

using views::Time;

class CurveWidget : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        data = OpenThreeChannels();
        page.resize(868, 600);
        page.SetDataManager(data);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    CCurveCtrl& chart() { return page.Chart(); }
    // Client point of strip pixel p.
    QPoint Strip(int p) { return {chart().State().Layout().Offset() + p, 50}; }
    // Pixels of this colour in column x of the plot, as plot rows.
    std::vector<int> RowsOf(QRgb colour, int x) {
        const views::Rect& plot = chart().State().Layout().plot;
        std::vector<int> rows;
        for (int y = plot.top; y < plot.bottom; ++y) {
            if (chart().Picture().pixel(plot.left + x, y) == colour) rows.push_back(y - plot.top);
        }
        return rows;
    }

    std::shared_ptr<acquisition::CDataManager> data;
    CHisCurveDlg page;
};

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

TEST_F(CurveWidget, CurvesLieOnTheirRowsBridgeGapsAndHiddenChannelsStayAway) {
    page.SetRange(kFirst, kLast);  // the whole file in the plot
    KeepPicture(chart().Picture(), "curve_whole_file");
    KeepPicture(page.grab().toImage(), "curve_page");
    const int plotW = chart().State().PlotWidth();
    const int plotH = chart().State().Layout().plot.Height();
    const int constantRow = views::FractionToY(0.5, plotH - 6, plotH - 12);
    const int lowRow = views::FractionToY(0.2, plotH - 6, plotH - 12);
    const int highRow = views::FractionToY(0.8, plotH - 6, plotH - 12);
    // The constant channel across the plot (cursor lines and the information
    // box aside).
    int onRow = 0;
    for (int x = 0; x < plotW; ++x) onRow += RowsOf(kRed, x) == std::vector<int>{constantRow};
    EXPECT_GT(onRow, plotW / 2);
    const auto column = [&](int record) {
        return views::TimeToPixel(plotW, kFirst + record * kInterval, kFirst, kLast);
    };
    EXPECT_EQ(RowsOf(kGreen, column(100)), std::vector<int>{lowRow});
    EXPECT_EQ(RowsOf(kGreen, column(900)), std::vector<int>{highRow});
    // Across the gap the line runs straight from the last record before it
    // to the first after it.
    const std::vector<int> middle = RowsOf(kGreen, column(450));
    ASSERT_FALSE(middle.empty());
    EXPECT_GT(middle.front(), highRow);
    EXPECT_LT(middle.back(), lowRow);
    for (int x = 0; x < plotW; ++x) ASSERT_TRUE(RowsOf(kBlue, x).empty()) << x;
}

TEST_F(CurveWidget, ADragInTheStripSetsThePlotRangeToTheDraggedTimes) {
    chart().Redraw();
    const int stripW = chart().State().StripWidth();
    QTest::mousePress(&chart(), Qt::LeftButton, {}, Strip(100));
    QTest::mouseMove(&chart(), Strip(200));
    QTest::mouseMove(&chart(), Strip(400));
    QTest::mouseRelease(&chart(), Qt::LeftButton, {}, Strip(400));
    const views::TimeRange range = page.GetVisibleRange();
    EXPECT_EQ(range.start, views::PixelToTime(stripW, kFirst, kLast, 100, kInterval));
    EXPECT_EQ(range.end, views::PixelToTime(stripW, kFirst, kLast, 400, kInterval));
    KeepPicture(chart().Picture(), "curve_dragged_window");
}

TEST_F(CurveWidget, ArrowKeysKeepCursorBInsideTheFile) {
    page.SetRange(kFirst, kLast);
    std::vector<std::pair<qint64, qint64>> reported;
    QObject::connect(&page, &CHisCurveDlg::cursorsMoved, [&](qint64 a, qint64 b) { reported.emplace_back(a, b); });
    const views::Rect& plot = chart().State().Layout().plot;
    QTest::mouseClick(&chart(), Qt::LeftButton, {}, QPoint(plot.left + 3, plot.top + 50));
    ASSERT_EQ(reported.size(), 1u);
    for (int i = 0; i < 20; ++i) QTest::keyClick(&chart(), Qt::Key_Left);
    EXPECT_EQ(chart().GetCursorTime(), kFirst);
    EXPECT_EQ(chart().State().cursorB(), kFirst);
    for (int i = 0; i < 1100; ++i) QTest::keyClick(&chart(), Qt::Key_Right);
    EXPECT_EQ(chart().State().cursorB(), kLast);
    EXPECT_EQ(reported.back().second, kLast);
    KeepPicture(chart().Picture(), "curve_cursor_at_end");
}

TEST_F(CurveWidget, AcceleratorsAndTheContextMenuGoToTheView) {
    std::vector<int> commands;
    QObject::connect(&page, &CHisCurveDlg::commandRequested, [&](int command) { commands.push_back(command); });
    QTest::keyClick(&chart(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&chart(), Qt::Key_F3);
    EXPECT_EQ(commands, (std::vector<int>{32775, 32796}));

    std::vector<views::MenuItem> offered;
    views::SetContextMenuRunner([&](const std::vector<views::MenuItem>& items) {
        offered = items;
        return 32781;
    });
    const views::Rect& plot = chart().State().Layout().plot;
    QTest::mouseClick(&chart(), Qt::RightButton, {}, QPoint(plot.left + 10, plot.top + 10));
    views::SetContextMenuRunner(nullptr);
    EXPECT_EQ(commands.back(), 32781);
    const auto label = std::find_if(offered.begin(), offered.end(), [](const auto& i) { return i.command == 32781; });
    ASSERT_NE(label, offered.end());
    EXPECT_TRUE(label->enabled);  // a history file may take labels
}

TEST_F(CurveWidget, FindMovesThePlotToAHitOutsideIt) {
    page.SetRange(kFirst, kFirst + 100 * kInterval);
    page.GoToTime(kFirst + 500 * kInterval);
    EXPECT_FALSE(chart().State().windowSelected());
    EXPECT_EQ(chart().State().cursorB(), kFirst + 500 * kInterval);
    EXPECT_EQ(chart().State().plotEnd(), kLast);  // fewer than a plot width follow
    EXPECT_EQ(page.GetExportRange().end, kLast);
}

TEST_F(CurveWidget, ADataSetWithoutIntervalShowsAnEmptyChart) {
    auto empty = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            config.RecordInterval = 0;
        },
        ThreeChannelValues);
    CHisCurveDlg other;
    other.resize(600, 400);
    other.SetDataManager(empty);
    other.show();
    other.Chart().Redraw();
    const views::Rect& plot = other.Chart().State().Layout().plot;
    EXPECT_EQ(other.Chart().Picture().pixel(plot.left + 100, plot.top + 100), qRgb(0, 0, 0));
    QTest::mouseClick(&other.Chart(), Qt::LeftButton, {}, QPoint(plot.left + 100, plot.top + 100));
    QTest::keyClick(&other.Chart(), Qt::Key_Right);
    KeepPicture(other.Chart().Picture(), "curve_no_interval");
}

// A file of ten million records, each value made when it is read.
constexpr int64_t kLongRecords = 10'000'000;

int LongFileValues(int, double* value, double*, int channel, uint64_t time) {
    const auto record = (static_cast<int64_t>(time) - kFirst) / kInterval;
    if (record < 0 || record >= kLongRecords || record % 1000 == 999) return kValueNone;
    *value = static_cast<double>((record * 7919 + channel * 31) % 100);
    return kValueValid;
}

TEST_F(ChartTest, ALongFileIsShownFromAFewRecordsAColumnAndMayCloseWhileItIsRead) {
    auto data = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            config.LastTime = static_cast<uint32_t>(kFirst + kInterval * (kLongRecords - 1));
        },
        LongFileValues);
    control->recordValueCalls = 0;
    auto page = std::make_unique<CHisCurveDlg>();
    page->resize(868, 600);
    page->SetDataManager(data);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    CCurveCtrl& chart = page->Chart();
    chart.SelectAll();  // the whole file in the plot too
    KeepPicture(chart.Picture(), "curve_long_file_first");
    EXPECT_TRUE(chart.Summaries().Building());
    // The shown channels' summaries hold at most the slices read between
    // events so far, far from the file's records.
    EXPECT_LT(control->recordValueCalls, kLongRecords / 20);
    // A picture while they are read: a few records a column of the strip and
    // of the plot for each of the two shown channels, and the cursor's values.
    const int before = control->recordValueCalls;
    chart.Render();
    const int columns = chart.State().StripWidth() + chart.State().PlotWidth();
    EXPECT_LE(control->recordValueCalls - before, 2 * columns * 4 * views::ChannelSummary::kPreviewReads + 100);
    // A few slices between events, then the page closes before the rest.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_TRUE(chart.Summaries().Building());
    page.reset();
    QApplication::processEvents();
}

}  // namespace
}  // namespace views_test

namespace views_test {
namespace {

TEST_F(ChartTest, AuxiliaryScalesLinesAndTheLiveFollowBox) {
    auto data = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            _tagViewDef& view = config.CurveView;
            view.MainScaleType = views::kScaleValue;
            view.MainScaleLo = 0;
            view.MainScaleHi = 200;
            view.MainScaleDot = 0;
            view.AuxScale[0].Enable = 1;  // channel 2 (index 1) on the left
            view.AuxScale[0].Type = 1;
            view.AuxScale[0].Hi = 100;
            view.AuxScale[1].Enable = 1;  // channel 1 (index 0) on the right, 40 .. 60
            view.AuxScale[1].Type = 0;
            view.AuxScale[1].Pos = 1;
            view.AuxScale[1].Lo = 40;
            view.AuxScale[1].Hi = 60;
            view.AuxScale[1].Dot = 1;
            view.AuxLine[0].Enable = 1;
            view.AuxLine[0].Clr = 0xFF00FF;
            view.AuxLine[0].Val = 150;
        },
        ThreeChannelValues);
    CHisCurveDlg page;
    page.resize(900, 600);
    page.SetDataManager(data);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.LiveRefresh();
    CCurveCtrl& chart = page.Chart();
    KeepPicture(chart.Picture(), "curve_scales_live");
    const views::Rect& plot = chart.State().Layout().plot;
    EXPECT_EQ(plot.left, 2 * 68);
    EXPECT_EQ(plot.right, 900 - 68);
    const int plotH = plot.Height();
    // The auxiliary line at 150 of 0 .. 200, in its colour.
    const int lineRow = plot.top + views::FractionToY(0.75, plotH - 6, plotH - 12);
    int magenta = 0;
    for (int x = plot.left; x < plot.right; ++x) magenta += chart.Picture().pixel(x, lineRow) == qRgb(255, 0, 255);
    EXPECT_GT(magenta, plot.Width() / 3);
    // Channel 1 reads 50, the middle of its own scale; at the newest record
    // channel 2 reads 80 of its scale's 100.
    const int x = plot.right - 3;
    EXPECT_EQ(chart.Picture().pixel(x, plot.top + views::FractionToY(0.5, plotH - 6, plotH - 12)), qRgb(255, 0, 0));
    EXPECT_EQ(chart.Picture().pixel(x, plot.top + views::FractionToY(0.8, plotH - 6, plotH - 12)), qRgb(0, 255, 0));
    EXPECT_TRUE(chart.State().liveFollowing());
    EXPECT_EQ(chart.State().plotEnd(), kLast);
}

}  // namespace
}  // namespace views_test
