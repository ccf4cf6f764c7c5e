// The history document and its tabbed view over a real history file: uploaded
// from the simulated Y8BS574 through its family analyzer, saved, and opened
// as the program opens a file. The pages hand their ranges on as the user
// changes tabs; a found value moves the curve and the list to it.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>

#include "acquisition/acquisition_texts.h"
#include "family_bench.h"
#include "fixed_text.h"
#include "qt_test.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/view_dialogs.h"
#include "views/document/document_texts.h"
#include "views/document/taveric_doc.h"
#include "views/document/taveric_view.h"
#include "views/document/view_host.h"
#include "views/model/data_list_state.h"
#include "views/model/view_commands.h"
#include "views/model/view_texts.h"
#include "views/print/curve_print.h"
#include "views/print/print_texts.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/circle_page.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"
#include "views/widgets/data_list.h"
#include "views/widgets/data_list_page.h"

namespace views_test {
namespace {

using namespace plotparse_test;
using views::kPageCircle;
using views::kPageCurve;
using views::kPageList;

constexpr int kRecordSeconds = 60;
// Forty records one minute apart have 39 intervals between them, which is why the panes are
// expected to show a total of 39 minutes and not 40.
constexpr int kRecords = 40;

// The panes' names, which the main frame's table holds in the program.
constexpr TavericResourceEntry kPaneNames[] = {
    app_text::StringEntry(views::kTextPaneDevice, "设备名称:"),
    app_text::StringEntry(views::kTextPaneChannels, "通道数目:"),
    app_text::StringEntry(views::kTextPanePeriod, "记录时段:"),
    app_text::StringEntry(views::kTextPaneInterval, "记录间隔:"),
    app_text::StringEntry(views::kTextPaneTotal, "总时间:"),
};

// Gives each test an uploaded history file, a document that has not opened it yet, and a list that
// collects message texts. A test chooses whether to open the file or the view first; the pages are
// built at whichever step comes second.
class DocumentView : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        // The views load their tab titles and messages from these tables, so they are registered
        // before a view is created.
        ASSERT_TRUE(app_text::RegisterTextTable(views::ViewTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::DocumentTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable({"pane names", kPaneNames}));
        UseFixedTimeZone();
        path = UploadedFile();
        // The hooks are shared by the whole program and the tests overwrite them, so a copy is
        // kept for TearDown.
        saved = views::ViewHooks();
        // Only the first argument is kept, so the expectations compare message texts and leave the
        // second argument out.
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { warnings.push_back(text); });
        document = std::make_shared<CTavericDoc>(families.registry());
    }
    void TearDown() override {
        // The lambdas set by a test capture its local variables, which are gone by now. The
        // fixture's view is destroyed only after this, so the old hooks must be back before it can
        // call them.
        views::ViewHooks() = saved;
        views::dialogs::SetDialogMessageHook({});
    }

    // Another name gives a test a second file beside the first, as the test with two windows
    // needs.
    std::string UploadedFile(int records = kRecords, const std::string& name = "boiler.VGY") {
        return UploadedHistoryFile(families, "Y8BS574", records, kRecordSeconds, name);
    }

    // A view shown on screen over the opened document.
    CTavericView& OpenView() {
        view = std::make_unique<CTavericView>(document);
        view->resize(900, 620);
        view->show();
        // Visibility checks and drawing need a window that is really on the screen, so the helper
        // waits for it before a test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return *view;
    }

    // The pictures are for a person to look at. The result of saving is not checked, so a failed
    // save does not fail the test.
    static void KeepPicture(QWidget& widget, const std::string& name) {
        QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
        widget.grab().save(QString::fromStdString(std::string(TAVERIC_TEST_ARTIFACT_DIR) + "/" + name + ".png"));
    }

    // Both pointers are followed unchecked, so a test must have opened a file before it calls
    // this.
    const _tagDevConfig& Config() const { return *document->Data()->Config(); }

    // Acts on the next modal dialog once it shows (a command opens it and
    // waits for the user).
    static void WhenModal(std::function<void(QWidget&)> act) {
        // A modal dialog runs its own event loop inside the command that opens it, so lines after
        // the command cannot reach it. The timer is started beforehand and ticks every 10
        // milliseconds within that loop until a modal dialog is visible. Calls to this helper
        // therefore stand before the command.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible()) return;
            // The timer stops before act runs, because the dialog may run further events and
            // another tick would act twice. It is released with deleteLater, since the lambda
            // running now belongs to its connection.
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        });
        poll->start(10);
    }
    static void Click(QWidget& dialog, int control) {
        // The dialogs' buttons carry their control number as object name.
        auto* button = dialog.findChild<QPushButton*>(QString::number(control));
        // A failed ASSERT leaves only this helper, not the test that called it, so the missing
        // control's number is printed to explain the failures that follow.
        ASSERT_NE(button, nullptr) << control;
        button->click();
    }

    // The labels the file holds, read from a fresh open of it.
    std::vector<std::pair<std::string, int64_t>> LabelsInFile() {
        auto reopened = std::make_shared<CTavericDoc>(families.registry());
        EXPECT_TRUE(reopened->OnOpenDocument(path));
        std::vector<std::pair<std::string, int64_t>> labels;
        IAnalyzer* analyzer = reopened->Data()->Analyzer();
        // Without an analyzer the loop does not run and the list stays empty.
        for (int i = 0; analyzer && i < analyzer->GetLabelCount(); ++i) {
            std::string text;
            int64_t time = 0;
            analyzer->GetLabel(i, &text, &time);
            labels.emplace_back(text, time);
        }
        return labels;
    }

    // Declared ahead of the document, which keeps a reference to the registry. Members are
    // destroyed in reverse order, so the registry outlives the document.
    InstalledFamilies families;
    std::string path;
    views::ViewHost saved;
    std::vector<std::string> warnings;
    std::shared_ptr<CTavericDoc> document;
    std::unique_ptr<CTavericView> view;
};

TEST_F(DocumentView, AViewBeforeTheFileHasNoPagesThenThreeTabs) {
    // The document is still in mode 7 here, so the constructor registers the view and leaves it
    // without pages.
    CTavericView& tabs = OpenView();
    EXPECT_EQ(tabs.PageCount(), 0);
    EXPECT_EQ(tabs.CurvePage(), nullptr);
    // The view is already registered, so opening the file builds its pages through the document's
    // list of views.
    ASSERT_TRUE(document->OnOpenDocument(path));
    EXPECT_EQ(document->Mode(), kDocFile);
    // Three and not four, because the bar graph belongs to live documents.
    ASSERT_EQ(tabs.PageCount(), 3);
    EXPECT_EQ(tabs.Tabs().tabText(0).toStdString(), "曲线显示");
    EXPECT_EQ(tabs.Tabs().tabText(2).toStdString(), "圆图显示");
    EXPECT_TRUE(tabs.CurvePage()->isVisible());
    EXPECT_FALSE(tabs.ListPage()->isVisible());
    // A second window on the same document builds its own pages at once.
    CTavericView second(document);
    EXPECT_EQ(second.PageCount(), 3);
    // Compares the pointers: both windows read through the same data manager and not through
    // copies.
    EXPECT_EQ(second.Data(), tabs.Data());
    EXPECT_EQ(document->Views().size(), 2u);
}

TEST_F(DocumentView, AFileNoAnalyzerTakesSaysSoAndBuildsNoPages) {
    // The name has the extension of the good file, so an analyzer is chosen as usual and it is the
    // contents that are refused.
    const std::string broken = DataPath("broken.VGY");
    QFile file(QString::fromStdString(broken));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a history file");
    file.close();
    CTavericView& tabs = OpenView();
    EXPECT_FALSE(document->OnOpenDocument(broken));
    // The file and the analyzer's reason follow the common text.
    EXPECT_EQ(warnings, std::vector<std::string>{"文件打开失败\n" + broken + "\n不是该类型的数据文件"});
    // The view was registered before the attempt, so this shows that a failed open returns before
    // the views are told to build pages.
    EXPECT_EQ(tabs.PageCount(), 0);
}

TEST_F(DocumentView, TheRangeTravelsFromPageToPage) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    CTavericView& tabs = OpenView();
    const views::Time first = Config().FirstTime;
    // Twenty records of 60 seconds make a window of 1200 seconds.
    tabs.CurvePage()->SetRange(first, first + 20 * kRecordSeconds);
    // The list is compared with the window the curve reports and not with the numbers passed in,
    // because the reported window is what gets handed on.
    const views::TimeRange visible = tabs.CurvePage()->GetVisibleRange();

    tabs.SelectPage(kPageList);
    EXPECT_TRUE(tabs.ListPage()->isVisible());
    EXPECT_FALSE(tabs.CurvePage()->isVisible());
    const auto& list = tabs.ListPage()->List().State();
    EXPECT_EQ(list.SelectionStart(), visible.start);
    EXPECT_EQ(list.SelectionEnd(), visible.end);
    KeepPicture(tabs, "document_list_tab");

    // A range chosen in the list goes to the circle.
    tabs.ListPage()->SetTimeRange(first + 5 * kRecordSeconds, first + 30 * kRecordSeconds);
    tabs.SelectPage(kPageCircle);
    // The list was the page before, so the circle must take its selection, 300 to 1800 seconds
    // after the first record, and not the curve's window of 1200 seconds.
    EXPECT_EQ(tabs.CirclePage()->Chart().State().start(), first + 5 * kRecordSeconds);
    EXPECT_EQ(tabs.CirclePage()->Chart().State().end(), first + 30 * kRecordSeconds);
    // The range for reports and exports follows the page on the screen, here the circle.
    EXPECT_EQ(tabs.CurrentRange().start, first + 5 * kRecordSeconds);
    KeepPicture(tabs, "document_circle_tab");

    // From the list back to the curve: the list's selection becomes the curve's window.
    tabs.SelectPage(kPageList);
    // On the way from the circle the list has just taken the curve's window again, so a new
    // selection is made before the step that is tested.
    tabs.ListPage()->SetTimeRange(first + 2 * kRecordSeconds, first + 12 * kRecordSeconds);
    tabs.SelectPage(kPageCurve);
    // The window now runs from 120 to 720 seconds after the first record. It differs from the 1200
    // seconds set at the start, so a curve that had kept its old window would fail here.
    const views::TimeRange window = tabs.CurvePage()->GetVisibleRange();
    EXPECT_EQ(window.start, first + 2 * kRecordSeconds);
    EXPECT_EQ(window.end, first + 12 * kRecordSeconds);
    KeepPicture(tabs, "document_curve_tab");
}

TEST_F(DocumentView, AFoundValueMovesTheCurveAndTheListAndFindNextLandsOnItOnce) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    CTavericView& tabs = OpenView();
    const _tagDevConfig& config = Config();
    // The value of channel 0 at record 25, and the first record that holds it.
    const uint64_t target = config.FirstTime + 25 * kRecordSeconds;
    double wanted = 0;
    ASSERT_EQ(document->Data()->GetNormalizedValue(0, &wanted, nullptr, 0, target), kValueValid);
    uint64_t expected = 0;
    // The value of record 25 may already occur earlier, so the expected hit is found by walking
    // the records from the first. The loop ends at the first match, because expected is then no
    // longer 0. A value counts as equal within 0.05 of the wanted one in float, the type the
    // search record holds.
    for (uint64_t t = config.FirstTime; t <= config.LastTime && expected == 0; t += kRecordSeconds) {
        double value = 0;
        if (document->Data()->GetNormalizedValue(0, &value, nullptr, 0, t) == kValueValid &&
            std::abs(value - static_cast<float>(wanted)) <= 0.05f) {
            expected = t;
        }
    }
    // Guards the comparisons below: with no match in the file, expected would still be 0, the
    // value that means nothing was found.
    ASSERT_NE(expected, 0u);

    acquisition::SearchRecord& record = tabs.Finder().Record();
    record.value = static_cast<float>(wanted);
    record.channel = 0;
    record.startPosition = 0;
    tabs.OnViewSearch();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(record.position, expected);
    // The curve page is on the screen, yet the list must have moved as well, since ShowHit moves
    // both.
    EXPECT_EQ(tabs.CurvePage()->Chart().GetCursorTime(), static_cast<views::Time>(expected));
    EXPECT_EQ(tabs.ListPage()->List().State().SelectionStart(), static_cast<views::Time>(expected));

    // F3 lands on the same record once, then moves on.
    EXPECT_TRUE(tabs.OnCommand(views::kCmdFindNext));
    EXPECT_EQ(tabs.ListPage()->List().State().SelectionStart(), static_cast<views::Time>(expected));
    // After the hit is reported the search position stands one record further, 60 seconds later,
    // where the next F3 goes on.
    EXPECT_EQ(record.position, expected + kRecordSeconds);

    // A value no channel holds.
    record.value = 1e9f;
    record.position = 0;
    tabs.OnViewSearch();
    // The whole list is compared, so this also shows that the two successful searches before it
    // gave no message.
    EXPECT_EQ(warnings, std::vector<std::string>{"未找到数据！"});
}

TEST_F(DocumentView, TheStatusPanesShowTheFileOnlyForTheActiveView) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    // A map keeps a pane that was never written apart from one that was written with an empty
    // text.
    std::map<int, std::string> panes;
    // Captured by reference, so changing the variable changes the hook's answer without setting
    // the hook again.
    bool active = false;
    views::ViewHooks().statusPane = [&](int pane, const std::string& text) { panes[pane] = text; };
    views::ViewHooks().isActiveView = [&](const CTavericView&) { return active; };
    CTavericView& tabs = OpenView();
    tabs.ShowFileInfo();
    // The file is open and its pages exist, so only the answer that the view is not active can
    // have kept the panes unwritten.
    EXPECT_TRUE(panes.empty());
    active = true;
    tabs.ShowFileInfo();
    // The message pane and five texts about the file make six panes.
    ASSERT_EQ(panes.size(), 6u);
    EXPECT_EQ(panes[0], "") << "the curve of forty records is drawn whole at once";
    EXPECT_TRUE(panes[4].ends_with("60 秒")) << panes[4];
    EXPECT_TRUE(panes[5].ends_with("0小时39分0秒")) << panes[5];
    EXPECT_NE(panes[3].find(" => "), std::string::npos);
}

// While the curve's picture is a preview still being refined, the message
// pane says so; once the records are read it is empty again.
TEST_F(DocumentView, TheMessagePaneSaysWhileTheCurveIsRefined) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    std::map<int, std::string> panes;
    views::ViewHooks().statusPane = [&](int pane, const std::string& text) { panes[pane] = text; };
    views::ViewHooks().isActiveView = [](const CTavericView&) { return true; };
    CTavericView& tabs = OpenView();
    CCurveCtrl& chart = tabs.CurvePage()->Chart();
    ASSERT_FALSE(chart.Refining()) << "forty records are read at the first drawing";
    // The same file read again in slices of eight records.
    chart.Summaries().SetSliceRecords(8);
    // Setting the same data manager again makes the chart read the file anew. Forty records in
    // slices of eight take five slices, so the next drawing can only be a preview.
    chart.SetDataManager(document->Data());
    chart.Redraw();
    EXPECT_TRUE(chart.Refining());
    // The test does not call ShowFileInfo itself; the text arrives through the chart's
    // refiningChanged signal.
    EXPECT_EQ(panes[0], "曲线细化中");
    // The wait keeps the event loop running, so the remaining slices can be read, and gives up
    // after ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&chart] { return !chart.Refining(); }, 10000));
    EXPECT_EQ(panes[0], "");
}

TEST_F(DocumentView, CopyPutsTheCurvePictureOrTheListRowsOnTheClipboard) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    CTavericView& tabs = OpenView();
    // Emptied first, so that a picture left from earlier cannot pass for the copied one.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(tabs.OnCommand(views::kCmdCopy));
    const QImage picture = QApplication::clipboard()->image();
    // Only the sizes are compared, not the drawn pixels.
    EXPECT_EQ(picture.size(), tabs.CurvePage()->Chart().Picture().size());
    tabs.SelectPage(kPageList);
    // Start and end at the same time select the first record alone, which is enough to see a
    // copied row.
    tabs.ListPage()->SetTimeRange(Config().FirstTime, Config().FirstTime);
    EXPECT_TRUE(tabs.OnCommand(views::kCmdCopy));
    // The columns of a copied row are separated by tabs, so a tab shows that rows were copied as
    // text.
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QLatin1Char('\t')));
}

TEST_F(DocumentView, LabelsReachTheFileThroughItsAnalyzer) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    int asked = 0;
    // The hooks open the real dialogs, so the test runs the whole way from the command through the
    // dialog and the analyzer to the file. The counter goes up before the dialog opens and tells
    // whether the view asked at all.
    views::ViewHooks().addLabelDialog = [&](CTavericView& v, int64_t cursor) {
        ++asked;
        return views::dialogs::AddLabelAt(&v, *v.Data(), cursor);
    };
    views::ViewHooks().manageLabelsDialog = [](CTavericView& v) { views::dialogs::ManageLabels(&v, *v.Data()); };
    CTavericView& tabs = OpenView();

    // Labels are set on the curve only.
    tabs.SelectPage(kPageList);
    // The command is still reported as handled, because it belongs to the view; the counter shows
    // that no dialog was asked for.
    EXPECT_TRUE(tabs.OnCommand(views::kCmdAddLabel));
    EXPECT_EQ(asked, 0);

    tabs.SelectPage(kPageCurve);
    const views::Time first = Config().FirstTime;
    tabs.CurvePage()->SetRange(first, first + 30 * kRecordSeconds);
    tabs.CurvePage()->GoToTime(first + 10 * kRecordSeconds);
    // The time is read back from the chart, because the label is placed where the cursor stands
    // and not at the time that was asked for.
    const views::Time cursor = tabs.CurvePage()->Chart().GetCursorTime();
    WhenModal([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("1035"))->setText(QStringLiteral("投料"));
        Click(dialog, app_text::IDOK_BUTTON);
    });
    EXPECT_TRUE(tabs.OnCommand(views::kCmdAddLabel));
    EXPECT_EQ(asked, 1);
    using Labels = std::vector<std::pair<std::string, int64_t>>;
    EXPECT_EQ(LabelsInFile(), (Labels{{"投料", cursor}}));
    KeepPicture(tabs, "document_curve_label");
    // A second label is added straight through the analyzer, five records or 300 seconds after the
    // first, so the manager has two to work on.
    ASSERT_EQ(document->Data()->Analyzer()->AddLabel("出料", cursor + 5 * kRecordSeconds), 1);

    // The manager's deletions reach the file on OK only.
    WhenModal([](QWidget& dialog) {
        Click(dialog, 1036);
        Click(dialog, app_text::IDCANCEL_BUTTON);
    });
    EXPECT_TRUE(tabs.OnCommand(views::kCmdManageLabels));
    // Cancel must leave both labels in the file, although the manager's button had been pressed.
    EXPECT_EQ(LabelsInFile().size(), 2u);
    WhenModal([](QWidget& dialog) {
        Click(dialog, 1036);
        Click(dialog, app_text::IDOK_BUTTON);
    });
    EXPECT_TRUE(tabs.OnCommand(views::kCmdManageLabels));
    // The same click followed by OK leaves none of the two, so the number of labels goes from 2 to
    // 0.
    EXPECT_EQ(LabelsInFile(), Labels{});
    EXPECT_TRUE(warnings.empty());
}

// The curve on paper shows each label of its range as the screen does: the
// text, the date and the time beside the label's line.
TEST_F(DocumentView, APrintedCurveCarriesItsTimeLabels) {
    // Registered here and not in SetUp, because this is the only test that prints.
    ASSERT_TRUE(app_text::RegisterTextTable(views::print::PrintTexts()));
    ASSERT_TRUE(document->OnOpenDocument(path));
    CTavericView& tabs = OpenView();
    const views::Time first = Config().FirstTime;
    tabs.CurvePage()->SetRange(first, first + 20 * kRecordSeconds);
    const views::CurveState& curve = tabs.CurvePage()->Chart().State();
    IAnalyzer& analyzer = *document->Data()->Analyzer();
    // Seven records, or 420 seconds, after the start of the plotted window, which the curve was
    // just told to make twenty records long. The label therefore falls well inside the printed
    // range.
    const views::Time inside = curve.plotStart() + 7 * kRecordSeconds;
    ASSERT_EQ(analyzer.AddLabel("投料", inside), 1);
    ASSERT_EQ(analyzer.AddLabel("出料", curve.plotEnd() + kRecordSeconds), 1);  // beyond the printed range

    const std::string pdf = DataPath("curve_labels.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    views::print::CurvePrintSettings settings;
    // Taken from the file and not from the clock, so the printed page does not depend on when the
    // test runs.
    settings.printTime = first;
    ASSERT_TRUE(views::print::PrintCurve(printer, document->Data(), curve, settings));

    QProcess reader;
    // Needs the pdftotext program on the search path. The last argument, a single dash, makes it
    // write the text to its standard output, where the test reads it.
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), QString::fromStdString(pdf), QStringLiteral("-")});
    // Also false when the program could not be started, so a missing tool fails the test here
    // instead of giving an empty text to compare.
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("投料"))) << text.toStdString();
    // The second label lies one record past the end of the plot and must not reach the paper.
    EXPECT_FALSE(text.contains(QStringLiteral("出料"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(app_text::FormatTimeText(inside, false)))) << text.toStdString();
    // A channel row under the label: the first shown channel's value then.
    const std::string value = document->Data()->GetChannelValueText(nullptr, 0, static_cast<uint64_t>(inside));
    EXPECT_TRUE(text.contains(QString::fromStdString(": " + value))) << value << "\n" << text.toStdString();

    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    // Turns the page into a picture for a person to look at; the result is not checked.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                                   QStringLiteral("-singlefile"), QString::fromStdString(pdf),
                                                   QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/print_curve_labels")});
}

TEST_F(DocumentView, TheDataFilterSetsTheListsRowStep) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    // The hook returns this variable at the time it is called, so the test can switch from an
    // accepted value to a cancelled dialog without setting the hook again.
    std::optional<int> answer = 4;
    int shown = 0;
    views::ViewHooks().dataFilterDialog = [&](CTavericView&, int step) {
        shown = step;
        return answer;
    };
    CTavericView& tabs = OpenView();
    tabs.SelectPage(kPageList);
    EXPECT_TRUE(tabs.OnCommand(views::kCmdDataFilter));
    // The dialog was offered the step in use, which is 1 before anything is chosen.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(tabs.ListPage()->List().State().RowStep(), 4);
    answer.reset();  // Cancel
    EXPECT_TRUE(tabs.OnCommand(views::kCmdDataFilter));
    // The second dialog starts from the step chosen in the first, and cancelling it leaves that
    // step in place.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(tabs.ListPage()->List().State().RowStep(), 4);
}

TEST_F(DocumentView, TheStatusPanesFollowTheActiveWindow) {
    ASSERT_TRUE(document->OnOpenDocument(path));
    // Twenty records give 19 minutes against the other file's 39, so the total time alone tells
    // which file the panes describe.
    auto shorter = std::make_shared<CTavericDoc>(families.registry());
    ASSERT_TRUE(shorter->OnOpenDocument(UploadedFile(20, "shorter.VGY")));
    QMdiArea area;
    area.resize(900, 620);
    std::map<int, std::string> panes;
    views::ViewHooks().statusPane = [&](int pane, const std::string& text) { panes[pane] = text; };
    // The view asks this from inside the area's activation signal, so the answer depends on the
    // area already naming the new window as active.
    views::ViewHooks().isActiveView = [&](const CTavericView& v) {
        return area.activeSubWindow() != nullptr && area.activeSubWindow()->widget() == &v;
    };
    // Connected before a window is added, so no activation is missed.
    CTavericView::FollowActiveWindow(area);
    QMdiSubWindow* longFrame = area.addSubWindow(new CTavericView(document));
    QMdiSubWindow* shortFrame = area.addSubWindow(new CTavericView(shorter));
    auto* other = area.addSubWindow(new QWidget);  // no history view
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));

    area.setActiveSubWindow(longFrame);
    EXPECT_TRUE(panes[5].ends_with("0小时39分0秒")) << panes[5];
    area.setActiveSubWindow(shortFrame);
    EXPECT_TRUE(panes[5].ends_with("0小时19分0秒")) << panes[5];
    // A window that shows no file (a report) leaves only the panes' names.
    area.setActiveSubWindow(other);
    EXPECT_EQ(panes[1], "设备名称:");
    EXPECT_EQ(panes[5], "总时间:");
    area.setActiveSubWindow(longFrame);
    EXPECT_TRUE(panes[5].ends_with("0小时39分0秒")) << panes[5];

    // The file-information dialog's OK shows the new device name at once.
    views::ViewHooks().fileInfoDialog = [&](CTavericView& view) {
        // The name is changed through the data manager the view shares with its document, in the
        // way an accepted dialog would leave it.
        view.Data()->EditConfig([](_tagDevConfig& config) { WriteFixedText(config.Alias, "二号炉"); });
        return true;
    };
    auto* longView = qobject_cast<CTavericView*>(longFrame->widget());
    EXPECT_TRUE(longView->OnCommand(views::kCmdFileInfo));
    // The test does not refresh the panes itself, so the new name shows that the command did so
    // after the hook had answered true.
    EXPECT_EQ(panes[1], "设备名称:二号炉");

    // Every window closed: nothing of the last file stays.
    for (QMdiSubWindow* child : area.subWindowList()) child->close();
    // Lets the events left over from closing the windows run before the list and the panes are
    // examined.
    QCoreApplication::processEvents();
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_EQ(panes[1], "设备名称:");
    EXPECT_EQ(panes[2], "通道数目:");
    EXPECT_EQ(panes[3], "记录时段:");
    EXPECT_EQ(panes[4], "记录间隔:");
    // The hooks refer to the area and the panes, both local to this test, so they are taken out
    // while these still exist.
    views::ViewHooks() = saved;  // before the area goes
}

}  // namespace
}  // namespace views_test
