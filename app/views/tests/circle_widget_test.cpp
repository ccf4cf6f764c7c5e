// The circle chart drawn offscreen from a data manager over the fake analyzer.
#include <QTest>

#include "chart_fixture.h"
#include "circle_def.h"
#include "views/model/circle_state.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/context_menu.h"

namespace views_test {
namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);

// Each test calls Show first, then sets a time range, and compares pixels of the chart's picture
// or values of its state.
class CircleWidget : public ChartTest {
protected:
    // Resizes the page before it is shown, so the geometry the tests read comes from a 900 by 600
    // window. A failed ASSERT here returns from Show only, not from the test that called it.
    void Show(std::function<void(_tagDevConfig&)> fill) {
        data = Open(std::move(fill), ThreeChannelValues);
        page.resize(900, 600);
        page.SetDataManager(data);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
    CCirculCtrl& chart() { return page.Chart(); }
    // The pixel at distance rho from the centre where trace sample j of n lies.
    QRgb PixelAt(int rho, int64_t j, int64_t n) {
        const views::CircleGeometry& g = chart().State().Geometry();
        // The point comes from the model's own mapping, so a test names a radius and a sample, and
        // never a pixel position.
        const views::TracePoint p = views::PointOnCircle(g.cx, g.cy, rho, views::TraceSampleAngle(j, n));
        return chart().Picture().pixel(p.x, p.y);
    }

    std::shared_ptr<acquisition::CDataManager> data;
    // Declared after data, so it is destroyed first and the data manager outlives the page.
    CCirculDlg page;
};

TEST_F(CircleWidget, TheTraceRunsOnItsRadiusAtKnownAngles) {
    Show(FillThreeChannels);
    page.SetTimeRange(kFirst, kFirst + 3600);  // the first 360 records over one turn
    KeepPicture(chart().Picture(), "circle_one_channel");
    KeepPicture(page.grab().toImage(), "circle_page");
    const int r = chart().State().Geometry().r;
    // Fatal, because the radii below are worked out from r and would mean little at another window
    // size.
    ASSERT_EQ(r, 250);
    const int rho = views::TraceRadius(0.5, r);
    // 360 samples, one a record: twelve, three, six and nine o'clock, and one between.
    for (const int j : {0, 90, 180, 270, 37}) EXPECT_EQ(PixelAt(rho, j, 360), kRed) << j;
    // Only the legend's channel is drawn in the one-channel mode.
    EXPECT_NE(PixelAt(views::TraceRadius(0.2, r), 90, 360), kGreen);
}

TEST_F(CircleWidget, SeveralChannelsOnAValueScale) {
    Show([](_tagDevConfig& config) {
        FillThreeChannels(config);
        _tagCircleDef def{};
        def.CircleType = 1;
        def.ScaleType = 1;
        def.Lo = 0;
        def.Hi = 200;
        def.Chnl[0] = def.Chnl[1] = def.Chnl[2] = 1;
        WriteCircleDef(config, def);
    });
    // On the scale 0 to 200 the three traces lie at 50/200 = 0.25, 20/200 = 0.1 and 70/200 = 0.35
    // of the radius range. The first channel was at 0.5 in the test above, where its own range
    // applied.
    page.SetTimeRange(kFirst, kFirst + 2000);  // records 0 .. 200: channel 1 reads 20
    KeepPicture(chart().Picture(), "circle_several_channels");
    const int r = chart().State().Geometry().r;
    EXPECT_EQ(PixelAt(views::TraceRadius(0.25, r), 50, 200), kRed);
    EXPECT_EQ(PixelAt(views::TraceRadius(0.1, r), 100, 200), kGreen);
    EXPECT_EQ(PixelAt(views::TraceRadius(0.35, r), 150, 200), qRgb(0, 0, 255));  // flagged, though hidden
}

TEST_F(CircleWidget, CursorsReportTheirTimesAndHourCommandsNeedLiveData) {
    Show(FillThreeChannels);
    page.SetTimeRange(kFirst, kFirst + 3600);
    std::vector<std::pair<qint64, qint64>> reported;
    QObject::connect(&page, &CCirculDlg::cursorsMoved, [&](qint64 a, qint64 b) { reported.emplace_back(a, b); });
    const views::CircleGeometry& g = chart().State().Geometry();
    // The press is at three o'clock, a quarter turn into 3600 seconds, so the first reported time
    // must be 900 seconds after kFirst. The drag then goes to six o'clock, as y grows downward.
    QTest::mousePress(&chart(), Qt::LeftButton, {}, QPoint(g.cx + 100, g.cy));
    QTest::mouseMove(&chart(), QPoint(g.cx, g.cy + 100));
    QTest::mouseRelease(&chart(), Qt::LeftButton, {}, QPoint(g.cx, g.cy + 100));
    ASSERT_GE(reported.size(), 1u);
    EXPECT_NEAR(static_cast<double>(reported.front().first - kFirst), 900, 1);
    KeepPicture(chart().Picture(), "circle_cursors");

    std::vector<views::MenuItem> offered;
    // Stands in for the popup menu and copies the items, so the test can look at them after the
    // click.
    views::SetContextMenuRunner([&](const std::vector<views::MenuItem>& items) {
        offered = items;
        return 0;
    });
    QTest::mouseClick(&chart(), Qt::RightButton, {}, QPoint(g.cx, g.cy));
    // The runner refers to the local variable offered, so it must be taken out before this test
    // returns.
    views::SetContextMenuRunner(nullptr);
    int hours = 0;
    int checked = 0;
    for (const views::MenuItem& item : offered) {
        // The bounds take in six command numbers while five items are expected, so a menu with an
        // item for every number would fail.
        if (item.command >= 32807 && item.command <= 32812) {
            ++hours;
            EXPECT_FALSE(item.enabled);
            checked += item.checked;
        }
    }
    EXPECT_EQ(hours, 5);
    EXPECT_EQ(checked, 1);
}

TEST_F(CircleWidget, ASmallWindowKeepsItsTextsApart) {
    Show(FillThreeChannels);
    page.SetTimeRange(kFirst, kFirst + 3600);
    for (const QSize size : {QSize(480, 320), QSize(640, 420), QSize(360, 260)}) {
        page.resize(size);
        // Runs the event loop so that the resize reaches the chart before it is redrawn and read.
        QTest::qWait(10);
        chart().Redraw();
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        KeepPicture(chart().Picture(), "circle_small_window_" + name);
        // The time box's frame and the legend's stay whole over the chart.
        const QImage& picture = chart().Picture();
        const int h = picture.height();
        // Column 3 is followed over 32 rows, from h - 34 to h - 3; one pixel painted over by
        // another text or a trace fails the test.
        for (int y = h - 34; y < h - 2; ++y) EXPECT_EQ(picture.pixel(3, y), qRgb(255, 255, 255)) << name << " y " << y;
        const views::Rect legend = chart().State().LegendBox();
        for (int x = legend.left; x < legend.right - 1; ++x)
            EXPECT_EQ(picture.pixel(x, legend.top), qRgb(0, 0, 0)) << name << " x " << x;
    }
}

TEST_F(CircleWidget, ASmallChartDrawsNoCircle) {
    Show(FillThreeChannels);
    page.resize(120, 90);
    QTest::qWait(10);
    // Read before Redraw, so the geometry must already have followed the resize.
    EXPECT_FALSE(chart().State().Geometry().Drawable());
    chart().Redraw();
    // No expectation follows the click: the test only needs the redraw and the mouse handling to
    // get through without a circle.
    QTest::mouseClick(&chart(), Qt::LeftButton, {}, QPoint(60, 45));
    KeepPicture(chart().Picture(), "circle_small");
}

}  // namespace
}  // namespace views_test
