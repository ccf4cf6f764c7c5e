// The statistics dialog offscreen over the charts' fake history file: the
// channel choice, a refused range, the copied text, a long run stopped, and
// a 49-row result printed to PDF and read back with poppler's pdftotext (one
// page rendered with pdftoppm into the test artifacts).
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <cstdio>

#include "chart_fixture.h"
#include "fixed_text.h"
#include "step_gate.h"
#include "text/common_texts.h"
#include "tools/statistics/stat_dlg.h"
#include "tools/statistics/statistics_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/print/print_texts.h"

namespace statistics_test {
namespace {

using namespace statistics;
using testing_support::WaitFor;
using views_test::kFirst;
using views_test::kInterval;
using views_test::kLast;

// One more than the 48 rows that the first printed page takes, so the print test gets a second
// page with a single row.
constexpr int kChannels = 49;

// Forty-nine shown channels "S01" .. "S49" (one decimal, unit "℃") and a
// hidden one; channel c is c + 1 on even records and c + 3 on odd ones, but
// S02 cannot be read on odd records and S04 never.
void FillMany(_tagDevConfig& config) {
    // Only the first of these channels is used further: the loop copies it over the others and
    // then changes name and state.
    views_test::FillThreeChannels(config);
    config.ChannelCount = kChannels + 1;
    // Runs one past the shown channels, so that the last index becomes the hidden S50.
    for (int i = 0; i <= kChannels; ++i) {
        _tagChnlInfo& c = config.Chnl[i];
        c = config.Chnl[0];
        char name[8];
        std::snprintf(name, sizeof name, "S%02d", i + 1);
        WriteFixedText(c.Name, name);
        c.State = i == kChannels ? kChannelHidden : kChannelShown;
    }
}

// Serves a value only at exact record times of the short file; any other time gives kValueNone.
int ManyValues(int, double* value, double*, int channel, uint64_t time) {
    const auto t = static_cast<int64_t>(time);
    if (t < kFirst || t > kLast || (t - kFirst) % kInterval != 0) return kValueNone;
    const bool odd = ((t - kFirst) / kInterval) % 2 == 1;
    *value = odd ? 0 : channel + 1;
    // The value is already written when the state says missing: S02 has 0 on odd records. Code
    // that ignored the state would show a minimum of 0.0 there instead of 2.0.
    if ((channel == 1 && odd) || channel == 3) return kValueMissing;
    *value = channel + 1 + (odd ? 2 : 0);
    return kValueValid;
}

// The same file ten million records long, for a run long enough to stop.
constexpr int64_t kLongLast = kFirst + int64_t{kInterval} * 9999999;
// Record indexes run from 0 to 9999999, which makes ten million records for each channel.
void FillLong(_tagDevConfig& config) {
    FillMany(config);
    config.LastTime = kLongLast;
}
// Readable at any time and constant per channel, so a run over the long file meets no gaps.
int LongValues(int, double* value, double*, int channel, uint64_t) {
    *value = channel;
    return kValueValid;
}

// Looks a widget up by its control number, which the dialog sets as the object name. A miss is
// recorded with EXPECT because gtest's ASSERT cannot be used in a function that returns a value;
// the caller then gets null.
template <typename W>
W* Find(QWidget& dialog, int control) {
    W* widget = dialog.findChild<W*>(QString::number(control));
    EXPECT_NE(widget, nullptr) << "control " << control;
    return widget;
}

void Click(QWidget& dialog, int control) {
    if (auto* button = Find<QAbstractButton>(dialog, control)) QTest::mouseClick(button, Qt::LeftButton);
}

// Runs a program without a shell, so arguments need no quoting, and returns its standard output. A
// program that cannot start, takes over a minute or exits with an error fails the test.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class StatisticsDialog : public views_test::ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The dialog draws on texts of several owners, such as the range messages and the
        // printout's labels, so their tables are registered before a test makes a dialog.
        for (const app_text::TextTable& table : {app_text::CommonTexts(), StatisticsTexts(),
                                                 views::dialogs::ViewDialogTexts(), views::print::PrintTexts()}) {
            ASSERT_TRUE(app_text::RegisterTextTable(table)) << table.owner;
        }
        // Messages land in the errors list, in the order they are raised, where the tests can read
        // them.
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { errors.push_back(text); });
    }
    // The hook holds a pointer to this fixture and must be gone before the fixture is destroyed.
    void TearDown() override { views::dialogs::SetDialogMessageHook({}); }

    // A dialog over the file and the range, shown.
    void Prepare(CStatDlg& dialog, std::shared_ptr<acquisition::CDataManager> data, int64_t start, int64_t end) {
        dialog.SetDataManager(std::move(data));
        dialog.SetRange(start, end);
        dialog.show();
    }

    // Clicks a compute button and waits for the run to end. Running() is already true when the
    // click returns, as the long-run tests check, so the wait cannot end before the run has begun.
    // A timeout leaves only this helper; the test body goes on.
    static void ComputeAndWait(CStatDlg& dialog, int button) {
        Click(dialog, button);
        ASSERT_TRUE(WaitFor([&] { return !dialog.Running(); }));
    }

    std::vector<std::string> errors;
};

TEST_F(StatisticsDialog, AllChannelsGiveARowEachAndOneChosenChannelOneRow) {
    CStatDlg dialog;
    Prepare(dialog, Open(FillMany, ManyValues), kFirst, kFirst + 9 * kInterval);
    auto* box = Find<QComboBox>(dialog, 1117);
    // The 49 shown channels and the entry for all of them; the hidden S50 is not offered.
    ASSERT_EQ(box->count(), kChannels + 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("所有通道"));
    EXPECT_EQ(box->itemText(49), QStringLiteral("S49"));
    // There is nothing to print before the first result.
    EXPECT_FALSE(Find<QAbstractButton>(dialog, 1082)->isEnabled());

    ComputeAndWait(dialog, 1123);
    auto* list = Find<QTableWidget>(dialog, 1038);
    ASSERT_EQ(list->rowCount(), kChannels);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("S01 (℃)"));
    // S03 (channel 2): 3 and 5 alternately over ten records.
    EXPECT_EQ(list->item(2, 1)->text(), QStringLiteral("5.0"));
    EXPECT_EQ(list->item(2, 2)->text(), QStringLiteral("3.0"));
    EXPECT_EQ(list->item(2, 3)->text(), QStringLiteral("4.0"));
    // Unreadable values are left out, not taken as 0.
    for (int column : {1, 2, 3}) {
        // S02 has only its even records, all 2, so maximum, minimum and mean are all 2.0. S04 has
        // no readable record and shows the placeholder in each cell.
        EXPECT_EQ(list->item(1, column)->text(), QStringLiteral("2.0")) << column;
        EXPECT_EQ(list->item(3, column)->text(), QStringLiteral("-.--")) << column;
    }
    EXPECT_EQ(Find<QProgressBar>(dialog, 1050)->value(), Find<QProgressBar>(dialog, 1050)->maximum());
    EXPECT_TRUE(Find<QAbstractButton>(dialog, 1082)->isEnabled());

    // Entry 0 stands for all channels, so entry 3 is S03, which is channel 2.
    box->setCurrentIndex(3);
    ComputeAndWait(dialog, 1123);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("S03 (℃)"));

    // The pulse box is its own: all channels there.
    auto* pulses = Find<QLineEdit>(dialog, 1122);
    // The high level is 4 and the low level 3.5, so S03 crosses both on each change between 3 and
    // 5, while S01 with at most 3 never reaches the high one.
    pulses->setText("4");
    Find<QLineEdit>(dialog, 1121)->setText("3.5");
    ComputeAndWait(dialog, 1127);
    ASSERT_EQ(list->rowCount(), kChannels);
    ASSERT_EQ(list->columnCount(), 2);
    // S03 rises from 3 to 5 and falls back four times in ten records; S01 (1, 3) never.
    EXPECT_EQ(list->item(2, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("0"));
    dialog.grab().save(QDir(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR)).filePath(QStringLiteral("dialog.png")));
}

TEST_F(StatisticsDialog, LimitsWithOnlyTheUpperBoxAndTheCopiedText) {
    CStatDlg dialog;
    Prepare(dialog, Open(FillMany, ManyValues), kFirst, kFirst + 9 * kInterval);
    Find<QAbstractButton>(dialog, 1124)->click();  // the lower box off
    Find<QLineEdit>(dialog, 1025)->setText("4.5");
    // The limit group has its own channel box, apart from 1117 of the peak group.
    Find<QComboBox>(dialog, 1114)->setCurrentIndex(3);
    ComputeAndWait(dialog, 1126);
    auto* list = Find<QTableWidget>(dialog, 1038);
    // The channel name and the upper limit's time; the column of the unticked lower limit is left
    // out.
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("超上限时间(秒)"));
    ASSERT_EQ(list->rowCount(), 1);
    // Five of ten records of S03 are 5, above 4.5: 50 seconds.
    EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("50"));
    Click(dialog, 1128);
    // The row has one tab more than the caption line: a row of this kind always carries three
    // cells, and the one of the unticked limit follows empty. The copied name lacks the unit.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("通道\t超上限时间(秒)\t\r\nS03\t50\t\t\r\n"));
}

TEST_F(StatisticsDialog, ARefusedRangeSaysWhyAndLeavesTheCaptionsWithoutRows) {
    CStatDlg dialog;
    // The start lies ten records after the end.
    Prepare(dialog, Open(FillMany, ManyValues), kFirst + 10 * kInterval, kFirst);
    Click(dialog, 1129);
    ASSERT_EQ(errors, (std::vector<std::string>{"请确认 [开始时间] < [结束时间] ！"}));
    auto* list = Find<QTableWidget>(dialog, 1038);
    // The captions of the kind appear even though the run was refused: the channel and four MKT
    // columns.
    EXPECT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FALSE(Find<QAbstractButton>(dialog, 1082)->isEnabled());

    // One interval before the first record is already out of range, and so is one interval after
    // the last, tried next.
    dialog.SetRange(kFirst - kInterval, kLast);
    Click(dialog, 1129);
    dialog.SetRange(kFirst, kLast + kInterval);
    Click(dialog, 1129);
    EXPECT_EQ(errors[1], "[开始时间] 超出范围！");
    EXPECT_EQ(errors[2], "[结束时间] 超出范围！");

    // A file without a record interval is refused instead of sampled forever.
    CStatDlg other;
    Prepare(other,
            Open(
                [](_tagDevConfig& config) {
                    FillMany(config);
                    // Set after FillMany, which would otherwise put its own interval back.
                    config.RecordInterval = 0;
                },
                ManyValues),
            kFirst, kLast);
    Click(other, 1123);
    // Four refused clicks gave exactly four messages; the check also keeps the index below in
    // bounds.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[3], StatString(kTextNoRecordInterval));
    EXPECT_FALSE(other.Running());
}

// The run waits at a value past 1 % of the long file until the test has
// clicked Stop, so the click comes while it goes on however fast the machine.
TEST_F(StatisticsDialog, ALongRunShowsProgressAndStopsOnCancel) {
    testing_support::StepGate held;
    CStatDlg dialog;
    // Locals are destroyed in reverse order: this guard opens the gate, then the dialog goes, and
    // the gate itself last. Without it, a failed ASSERT would leave the run held in the gate while
    // the dialog's destructor waits for it.
    const auto letGo = qScopeGuard([&held] { held.Open(); });  // before the dialog waits for its thread
    // Record 200000 of ten million is 2 % of the way, far enough for the bar to have left 0.
    constexpr int64_t kHeldAt = kFirst + int64_t{kInterval} * 200000;
    Prepare(dialog,
            Open(FillLong,
                 [&held](int mode, double* value, double* fraction, int channel, uint64_t time) {
                     // Only channel 0 at this one time passes the gate; all other reads go
                     // straight through.
                     if (channel == 0 && static_cast<int64_t>(time) == kHeldAt) held.Pass();
                     return LongValues(mode, value, fraction, channel, time);
                 }),
            kFirst, kLongLast);
    Click(dialog, 1123);
    ASSERT_TRUE(dialog.Running());
    auto* progress = Find<QProgressBar>(dialog, 1050);
    // Both must hold at once: the run stands in the gate, and its progress has reached the bar.
    ASSERT_TRUE(WaitFor([&] { return held.Holding() && progress->value() > 0; }));
    EXPECT_EQ(Find<QAbstractButton>(dialog, 2)->text(), QStringLiteral("停止"));
    // Stop is clicked before the gate opens, so the run cannot get past the held value without the
    // request being there.
    Click(dialog, 2);
    held.Open();
    ASSERT_TRUE(WaitFor([&] { return !dialog.Running(); }));
    // During a run the cancel button only ends the run; the dialog stays open.
    EXPECT_TRUE(dialog.isVisible());
    // A stopped run leaves no partial rows, and the bar, the button's caption and the print button
    // return to their idle state.
    EXPECT_EQ(Find<QTableWidget>(dialog, 1038)->rowCount(), 0);
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(Find<QAbstractButton>(dialog, 2)->text(), QStringLiteral("取消"));
    EXPECT_FALSE(Find<QAbstractButton>(dialog, 1082)->isEnabled());
}

TEST_F(StatisticsDialog, ADialogClosedDuringARunWaitsForItsThread) {
    auto* dialog = new CStatDlg;
    Prepare(*dialog, Open(FillLong, LongValues), kFirst, kLongLast);
    Click(*dialog, 1129);
    ASSERT_TRUE(dialog->Running());
    dialog->close();
    // Checked at once, without WaitFor: close() itself must return only after the run has ended.
    EXPECT_FALSE(dialog->Running());
    delete dialog;
    // Lets events still queued from the run be handled now that the dialog is gone, so that one
    // reaching the deleted dialog would show up here.
    QApplication::processEvents();
}

TEST_F(StatisticsDialog, FortyNineRowsPrintOnTwoUprightPages) {
    CStatDlg dialog;
    Prepare(dialog, Open(FillMany, ManyValues), kFirst, kFirst + 9 * kInterval);
    int offeredPages = 0;
    views::print::PrintMode mode = views::print::PrintMode::Curve;
    views::print::PrintPages routine;
    // Stands in for the preview window: it keeps the mode, the page count and the drawing routine,
    // so the test can run the routine on a printer of its own.
    dialog.SetPreviewOpener([&](QWidget*, views::print::PrintMode m, int pages, const views::print::PrintPages& p) {
        mode = m;
        offeredPages = pages;
        routine = p;
        return true;
    });
    ComputeAndWait(dialog, 1129);
    Click(dialog, 1082);
    // Still empty if the print button never called the opener.
    ASSERT_TRUE(routine);
    EXPECT_EQ(mode, views::print::PrintMode::Statistics);
    EXPECT_EQ(offeredPages, 2);

    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/statistics.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(routine(printer));
    // Read after the routine has run, so it is the orientation the pages were printed with.
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    // The -layout option keeps the cells of a row on one line, "-" sends the text to standard
    // output, and a form feed ends each page.
    QStringList pages = RunTool(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    // The form feed after the last page leaves an empty piece at the end of the split, which would
    // make the count 3.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_EQ(pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(pages[p].contains(QStringLiteral("统计数据列表"))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("第%1页").arg(p + 1))) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(QStringLiteral("MKT(℃)"))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("设备名称:锅炉一号"))) << p;
        EXPECT_TRUE(pages[p].contains(QStringLiteral("打印时间:"))) << p;
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("S48")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("S49")));
    // The 49th row alone, at the top of page 2: S49, 49 and 51, mean 50.
    const QStringList second = pages[1].split(QLatin1Char('\n'));
    int header = -1, row = -1;
    for (int i = 0; i < second.size(); ++i) {
        // Only the first hit is kept, for the caption line as for the row.
        if (header < 0 && second[i].contains(QStringLiteral("MKT(℃)"))) header = i;
        if (row < 0 && second[i].contains(QStringLiteral("S49"))) row = i;
    }
    // Both must be found, in this order, before the lines between them can be checked.
    ASSERT_GE(header, 0);
    ASSERT_GT(row, header);
    for (int i = header + 1; i < row; ++i) EXPECT_TRUE(second[i].trimmed().isEmpty()) << second[i].toStdString();
    // The cells are maximum, minimum, mean and MKT; the MKT of 49 and 51 is so close to their mean
    // that it also prints as 50.0.
    EXPECT_TRUE(second[row].contains(QRegularExpression(QStringLiteral("S49\\s+51\\.0\\s+49\\.0\\s+50\\.0\\s+50\\.0"))))
        << second[row].toStdString();
    // Exactly one channel name on the page, so no row of page 1 is repeated here.
    EXPECT_EQ(pages[1].count(QRegularExpression(QStringLiteral("\\bS\\d\\d\\b"))), 1);

    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    // Renders page 1 alone at 60 dpi; -singlefile keeps pdftoppm from adding a page number to the
    // file name checked below.
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             QString::fromStdString(path), QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/statistics_page1")});
    EXPECT_TRUE(QFile::exists(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/statistics_page1.png")));
}

}  // namespace
}  // namespace statistics_test
