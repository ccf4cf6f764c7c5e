// The data list, the cumulative list and the cursor-value window offscreen,
// over the fake analyzer; copies read back through the iconv command.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "chart_fixture.h"
#include "fixed_text.h"
#include "platform/folders.h"
#include "views/model/cumulative_rows.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/clipboard.h"
#include "views/widgets/cumulative_list.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"
#include "views/widgets/data_list.h"
#include "views/widgets/data_list_page.h"
#include "views/widgets/value_display.h"

namespace views_test {
namespace {

// Binary mode keeps the CR LF pairs that the copy tests compare. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The clipboard's code-page-936 text, converted to UTF-8 by the iconv command.
std::string ClipboardThroughIconv() {
    const QByteArray gbk = QApplication::clipboard()->mimeData()->data(views::kGbkTextMime);
    const std::string path = platform::ProgramFolder() + "clipboard.gbk";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(path, std::ios::binary).write(gbk.constData(), gbk.size());
    FILE* pipe = popen(("iconv -f CP936 -t UTF-8 " + path).c_str(), "r");
    std::string utf8;
    char buffer[4096];
    // The converted text arrives in pieces of up to 4096 bytes, and a read of 0 ends the loop.
    // Without a pipe the loop is skipped and the text stays empty.
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) utf8.append(buffer, n);
    // pclose gives the command's exit status, so bytes that are not valid in the code page fail
    // here and not only in the later comparison. A pipe that never opened counts as -1 and fails
    // too.
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0);
    return utf8;
}

// Fixtures hold UTF-8, since they are compared with text after its conversion.
std::string Fixture(const std::string& name) { return ReadFile(std::string(VIEWS_TEST_FIXTURES) + "/" + name); }

class ListWidget : public ChartTest {
protected:
    // The data-list page shown over this data.
    void Show(CDataListDlg& page, std::shared_ptr<acquisition::CDataManager> data, int height = 400) {
        page.resize(700, height);
        page.SetDataManager(std::move(data));
        page.show();
        // An ASSERT returns from the function it stands in, which is why this helper returns void.
        // A failure here ends Show but not the calling test, which goes on with the page.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    }
};

TEST_F(ListWidget, SelectedRowsAreCopiedInCodePage936WithCrLf) {
    CDataListDlg page;
    Show(page, OpenThreeChannels());

    // Nothing selected: the clipboard keeps what it had.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    page.List().CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));

    // The start is three records after the end, so the copy has to put the two in order before it
    // walks the rows.
    page.SetTimeRange(kFirst + 3 * kInterval, kFirst);  // selected upward
    page.List().Redraw();
    KeepPicture(page.List().Picture(), "data_list_selection");
    KeepPicture(page.grab().toImage(), "data_list_page");
    page.List().CopyToClipboard();
    const std::string expected = Fixture("data_list_copy.txt");
    EXPECT_EQ(ClipboardThroughIconv(), expected);
    // The same copy also offers ordinary Unicode text, which must match the code-page form
    // character for character.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(ListWidget, ClickAndShiftClickSelectRowsAndDragsReportThem) {
    CDataListDlg page;
    Show(page, OpenThreeChannels());
    CDataList& list = page.List();
    std::vector<std::pair<qint64, qint64>> reported;
    QObject::connect(&page, &CDataListDlg::cursorsMoved, [&](qint64 a, qint64 b) { reported.emplace_back(a, b); });
    // Rows are 20 pixels high and two header rows come first, so y = 85 falls in row 4, the record
    // at two intervals.
    QTest::mouseClick(&list, Qt::LeftButton, {}, QPoint(300, 4 * 20 + 5));
    EXPECT_EQ(list.State().SelectionStart(), kFirst + 2 * kInterval);
    // Shift keeps the first click as the anchor and moves only the end: row 9 is the record at
    // seven intervals.
    QTest::mouseClick(&list, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 9 * 20 + 5));
    EXPECT_EQ(list.State().SelectionEnd(), kFirst + 7 * kInterval);
    // A press without shift drops the earlier selection and sets a new anchor in row 3, one
    // interval after kFirst. The move to row 6 carries the end to four intervals.
    QTest::mousePress(&list, Qt::LeftButton, {}, QPoint(300, 3 * 20 + 5));
    QTest::mouseMove(&list, QPoint(300, 6 * 20 + 5));
    QTest::mouseRelease(&list, Qt::LeftButton, {}, QPoint(300, 6 * 20 + 5));
    ASSERT_FALSE(reported.empty());
    // Only the last report is checked, because the earlier clicks and moves may add reports of
    // their own.
    EXPECT_EQ(reported.back(), (std::pair<qint64, qint64>{kFirst + kInterval, kFirst + 4 * kInterval}));
    KeepPicture(list.Picture(), "data_list_dragged");
}

// Guards the cost of a redraw: it must depend on the window's height and not on the length of the
// file. The fake answers at any time, so the count reflects only what the list asks for.
TEST_F(ListWidget, OnlyTheRowsOnScreenAreRead) {
    CDataListDlg page;
    Show(page, Open(
                   [](_tagDevConfig& config) {
                       FillThreeChannels(config);
                       config.LastTime = kFirst + 10000000;  // a million records
                   },
                   [](int, double* value, double*, int, uint64_t) {
                       *value = 1;
                       return kValueValid;
                   }));
    page.ShowTime(kFirst + 5000000);
    // The counter is reset after the page is shown and moved, so that it covers this one Redraw.
    control->recordValueCalls = 0;
    page.List().Redraw();
    const int rows = page.List().State().VisibleRows();
    EXPECT_GT(control->recordValueCalls, 0);
    // The third channel is hidden, which leaves two values a row; a second read of the same cell
    // would break this bound.
    EXPECT_LE(control->recordValueCalls, rows * 2);  // two listed channels
}

TEST_F(ListWidget, ChannelCountsBeyondTheBlockDrawSafely) {
    CDataListDlg page;
    Show(page,
         Open(
             [](_tagDevConfig& config) {
                 FillThreeChannels(config);
                 config.ChannelCount = 255;
                 // The entries after the third repeat channels 0 and 1 in turn, both of them
                 // shown, so the scroll has columns to display up to the last entry of the array.
                 for (int i = 3; i < kMaxChannels; ++i) config.Chnl[i] = config.Chnl[i % 2];
             },
             ThreeChannelValues),
         300);
    // The list gives its horizontal bar the object name 101, and the lookup depends on it.
    auto* bar = page.List().findChild<QScrollBar*>(QStringLiteral("101"));
    ASSERT_NE(bar, nullptr);
    bar->setSliderPosition(bar->maximum());
    // The explicit action takes the path of a user's drag. The single step after it tries to go
    // past the end, and the first channel must stay at 199, the last index of 200.
    bar->triggerAction(QAbstractSlider::SliderMove);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page.List().State().FirstVisibleChannel(), 199);
    // y = 10 is inside the header, so the pointer passes over column borders while the list is
    // scrolled to its last channel.
    QTest::mouseMove(&page.List(), QPoint(250, 10));
    KeepPicture(page.List().Picture(), "data_list_last_channels");
}

// Follows totals from the block to the table and then to the clipboard. Three are enabled, but
// only those whose channel is shown get a row.
TEST_F(ListWidget, CumulativeTotalsAreListedAndCopied) {
    auto data = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            config.CumulativeCount = 250;  // held to the block
            WriteFixedText(config.Accum[0].Name, "累计热量");
            WriteFixedText(config.Accum[1].Name, "累计水量");
            WriteFixedText(config.Accum[2].Name, "累计流量");  // its channel is hidden
            for (int j = 0; j < 3; ++j) config.Accum[j].Enabled = 1;
        },
        [](int mode, double* value, double*, int channel, uint64_t) {
            // The totals are asked for with mode 1. Answering nothing else means that a row filled
            // from an ordinary record value would show no number.
            if (mode != 1) return kValueNone;
            *value = channel == 0 ? 1234.5678 : 99;
            return kValueValid;
        });
    CCumuDlg dialog;
    dialog.SetDataManager(data);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTableWidget& list = dialog.List();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(list.item(0, 1)->text(), QStringLiteral("累计热量"));
    // Totals are shown with three decimals, so 1234.5678 rounds up to 1234.568 and 99 is padded to
    // 99.000.
    EXPECT_EQ(list.item(0, 2)->text(), QStringLiteral("1234.568"));
    EXPECT_EQ(list.item(1, 2)->text(), QStringLiteral("99.000"));
    KeepPicture(dialog.grab().toImage(), "cumulative_list");
    // The copy goes through the dialog's own button, found by its object name, so its connection
    // is tested along with the text.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("1096")), Qt::LeftButton);
    EXPECT_EQ(ClipboardThroughIconv(), Fixture("cumulative_copy.txt"));
}

// An instrument that has not given its totals (it never answered) lists them
// as it shows its values then, never as a zero.
TEST_F(ListWidget, ATotalNotGivenIsNotListedAsZero) {
    auto data = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            config.CumulativeCount = 2;
            // The names are left unset, so the copied line for the second total has an empty name
            // field as well as an empty value.
            for (int j = 0; j < 2; ++j) config.Accum[j].Enabled = 1;
        },
        [](int mode, double* value, double*, int channel, uint64_t) {
            // Channel 1 gives no total while channel 0 gives 7, so one table holds both cases.
            if (mode != 1 || channel == 1) return kValueNone;
            *value = 7;
            return kValueValid;
        });
    CCumuDlg dialog;
    dialog.SetDataManager(data);
    // The dialog is never shown here: handing it the data is enough to fill the table.
    QTableWidget& list = dialog.List();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.item(0, 2)->text(), QStringLiteral("7.000"));
    EXPECT_EQ(list.item(1, 2)->text(), QString());
    const std::vector<views::CumulativeRow> rows = views::CumulativeRows(*data);
    // The leading line break ties the match to the start of a line: number 2, an empty name and an
    // empty value, with nothing after the second tab.
    EXPECT_NE(views::CumulativeCopyText(*data, rows).find("\r\n2\t\t\r\n"), std::string::npos);
}

TEST_F(ListWidget, TheCursorValueWindowReachesEveryShownChannel) {
    auto data = Open(
        [](_tagDevConfig& config) {
            FillThreeChannels(config);
            config.ChannelCount = 10;
            for (int i = 0; i < 10; ++i) {
                config.Chnl[i] = config.Chnl[0];
                // Channels 0 to 2 are hidden, which leaves seven rows for channels 3 to 9, one
                // more than the six requested below.
                config.Chnl[i].State = i < 3 ? kChannelHidden : kChannelShown;
                WriteFixedText(config.Chnl[i].Name, "通道" + std::to_string(i + 1));
            }
        },
        [](int, double* value, double*, int channel, uint64_t time) {
            // Channel 4 has a value at cursor A only, so its value at B and the difference are
            // both missing. The others grow by 1 for each 1000 seconds.
            if (time != static_cast<uint64_t>(kFirst + 100) && channel == 4) return kValueNone;
            *value = channel + static_cast<double>(time - kFirst) / 1000;
            return kValueValid;
        });
    CValueDispDlg dialog;
    dialog.SetDataManager(data);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetCursorTimes(kFirst + 100, kFirst + 3761);
    CVauleDisplay& display = dialog.Display();
    // Record numbers start at 1, so 100 seconds at an interval of 10 is record 11. The cursors are
    // 3661 seconds apart: 366 whole intervals, or 1:01:01.
    EXPECT_EQ(display.State().RecordNumberText(kFirst + 100), "11");
    EXPECT_EQ(display.State().RecordDifferenceText(), "366");
    EXPECT_EQ(display.State().TimeDifferenceText(), "1:01:01");
    auto* bar = display.findChild<QScrollBar*>(QStringLiteral("102"));
    ASSERT_NE(bar, nullptr);
    // Five steps are more than the list can move: seven rows with six in view leave 1 as the last
    // first row.
    for (int i = 0; i < 5; ++i) bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(display.State().FirstRow(), 1);
    const auto rows = display.State().Rows(*data, 6);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back().channel, 9);
    // Row 1 of the shown channels is channel 4, because the hidden ones are not counted; the last
    // of the six is then channel 9.
    EXPECT_EQ(rows[0].channel, 4);
    EXPECT_EQ(rows[0].b.text, "--.--");  // no value at B: no difference either
    EXPECT_EQ(rows[0].difference.text, "--.--");
    // Channel 5 differs by 3661 / 1000 = 3.661, shown with one decimal.
    EXPECT_EQ(rows[1].difference.text, "3.7");
    KeepPicture(display.Picture(), "cursor_values");
}

}  // namespace
}  // namespace views_test

namespace views_test {
namespace {

// A block of all zeros (an analyzer that fills no configuration, as the
// report-file analyzer does): every page and window shows no channel.
TEST_F(ChartTest, AnEmptyBlockShowsEmptyChartsEverywhere) {
    auto data = Open([](_tagDevConfig&) {}, ThreeChannelValues);
    CHisCurveDlg curve;
    CDataListDlg list;
    CCirculDlg circle;
    CValueDispDlg values;
    CCumuDlg cumulative;
    // The element type is spelled out because the addresses have different pointer types, from
    // which a braced list cannot deduce a common one.
    for (QWidget* page : std::initializer_list<QWidget*>{&curve, &list, &circle}) page->resize(700, 450);
    curve.SetDataManager(data);
    list.SetDataManager(data);
    circle.SetDataManager(data);
    values.SetDataManager(data);
    cumulative.SetDataManager(data);
    for (QWidget* window : std::initializer_list<QWidget*>{&curve, &list, &circle, &values, &cumulative}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }
    // From here each window is driven as a user would drive it, with no channels and no interval.
    // Most of these calls have no result to compare; they only have to return.
    curve.Chart().SelectAll();
    QTest::mouseClick(&curve.Chart(), Qt::LeftButton, {}, QPoint(300, 300));
    list.SelectAll();
    list.List().CopyToClipboard();
    circle.LiveRefresh();
    // The two times lie in no record, so the value window has to handle cursors without any data
    // behind them.
    values.SetCursorTimes(1, 2);
    EXPECT_TRUE(circle.Chart().State().Channels().empty());
    EXPECT_EQ(cumulative.List().rowCount(), 0);
    KeepPicture(curve.Chart().Picture(), "empty_curve");
    KeepPicture(list.List().Picture(), "empty_list");
    KeepPicture(circle.Chart().Picture(), "empty_circle");
}

}  // namespace
}  // namespace views_test
