// The report document opened as the program opens it: a real HNV or JUQ file
// written by the analyzers' fixture writer, read by Recparse and its report
// module, through the "Lumaset" template into a child window; then the
// statistics and the export as the user runs them.
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "acquisition/acquisition_texts.h"
#include "acquisition/analyzer_registry.h"
#include "fixture_files.h"
#include "platform/folders.h"
#include "qt_test.h"
#include "run_python.h"
#include "shell/frame/core/doc_templates.h"
#include "temp_folder.h"
#include "text/date_time_text.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/accumulation/local_calendar.h"
#include "tools/accumulation/report_view.h"
#include "tools/export/export_texts.h"
#include "tools/open_preview/preview_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/document/document_texts.h"
#include "views/model/view_texts.h"

namespace accumulation {
namespace {

namespace fs = std::filesystem;

// Dividing and multiplying back drops the part of an hour: 1780000000 becomes 1779998400, which is
// 20:00 UTC.
constexpr int64_t kFirst = 1780000000 / 3600 * 3600;  // a whole hour in June 2026

// Each test gets its own registry, templates, MDI area and temporary folder, and opens its report
// through frame::OpenByExtension. Dialog messages are collected in a vector, so a test can compare
// the exact texts. Members are destroyed in reverse order, so the area with its report windows
// goes before the registry they were opened with.
class ReportDocument : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        for (const app_text::TextTable& table :
             {AccumulationTexts(), tools::open_preview::OpenPreviewTexts(), views::dialogs::ViewDialogTexts(),
              views::DocumentTexts(), views::ViewTexts(), sheet_export::ExportTexts(),
              acquisition::AcquisitionTexts()}) {
            ASSERT_TRUE(app_text::RegisterTextTable(table));
        }
        // The tests work out the hour of the day from plain seconds, as in (start / 3600) % 24,
        // which agrees with the local clock only in UTC.
        setenv("TZ", "UTC", 1);
        tzset();
        const std::string program = platform::ProgramFolder();
        analyzer_test::CopyFileTo(RECPARSE_PLUGIN_PATH, program + "/Analyzer/Recparse.so");
        analyzer_test::CopyFileTo(HNV_MODULE_PATH, program + "/IO_Device/HNVRPT.so");
        analyzer_test::CopyFileTo(JUQ_MODULE_PATH, program + "/IO_Device/JUQRPT.so");
        registry.LoadAnalyzerFolder(program + "/Analyzer");
        previousHook = views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
        // The first opener declines everything, so a report window can come only from the second,
        // which uses this fixture's area and registry and not the default argument.
        templates = frame::ProgramDocTemplates(
            [](const std::string&) { return false; },
            [this](const std::string& path) { return OpenReportDocument(&area, path, registry); });
        area.resize(1200, 800);
        // isVisible() is true only when the parents are shown too, so without this the check-box
        // tests could not tell a hidden box from a shown one.
        area.show();
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        views::dialogs::SetDialogMessageHook(previousHook);
        unsetenv("TZ");
        tzset();
    }

    // Runs the fixture writer with the first record at kFirst and the given options, and returns
    // the path. A failed run is recorded but does not end the test by itself; the test stops at
    // its own check of the opening.
    std::string Write(const std::string& name, const std::string& options) {
        const std::string path = folder.path() + "/" + name;
        EXPECT_TRUE(
            analyzer_test::RunFixtureWriter("report " + path + " --first " + std::to_string(kFirst) + " " + options));
        return path;
    }

    // Null when no child is active or its widget is not a CReportView.
    CReportView* ActiveView() {
        QMdiSubWindow* child = area.activeSubWindow();
        return child != nullptr ? qobject_cast<CReportView*>(child->widget()) : nullptr;
    }

    // The value the writer stored at a time, as a cell shows it.
    static std::string Stored(int64_t time, int interval, int channel, int decimals) {
        // The record number follows from the time: two hours after kFirst at an hourly interval is
        // record 2. ReportValue is then divided by ten to the power of the decimals, so 123 with
        // one decimal is shown as 12.3.
        const int64_t record = (time - kFirst) / interval;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals,
                      static_cast<double>(analyzer_test::ReportValue(static_cast<int>(record), channel)) /
                          std::pow(10.0, decimals));
        return text;
    }

    acquisition::CAnalyzerRegistry registry;
    frame::DocTemplates templates;
    QMdiArea area;
    testing_support::TempFolder folder{"report-documents"};
    std::vector<std::string> messages;
    views::dialogs::DialogMessageHook previousHook;
};

// Follows one hourly file from opening through a count, a refused count and an export; the later
// steps rely on the table the first count left.
TEST_F(ReportDocument, AnHnvFileOpensThroughItsTemplateAndGivesItsTables) {
    // Hourly records over two days, two channels, one decimal, settlement 8.
    const std::string path =
        Write("一号泵站.hnv", "--interval 3600 --records 49 --channels 2 --type 0 --hour 8 --param 1");
    ASSERT_TRUE(frame::OpenByExtension(path, registry, templates));
    CReportView* view = ActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(area.activeSubWindow()->isMaximized());
    EXPECT_EQ(area.activeSubWindow()->windowTitle(), "一号泵站.hnv");
    CReportDlg& form = view->Form();
    EXPECT_EQ(form.findChild<QLineEdit*>("1182")->text(), "一号泵站");
    EXPECT_EQ(form.findChild<QLineEdit*>("1183")->text(), "8点");
    EXPECT_EQ(form.findChild<QLineEdit*>("1184")->text(), "时报");
    for (const char* box : {"1178", "1179", "1180", "1181"}) EXPECT_FALSE(form.findChild<QCheckBox*>(box)->isVisible());
    auto* list = form.findChild<QTableView*>("1177");
    ASSERT_EQ(list->model()->columnCount(), 25);
    EXPECT_EQ(list->model()->rowCount(), 0) << "no table before 统计";
    // Settlement hour 8 makes 9 the first caption; the readings still go by clock hour, as the
    // column worked out below does.
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "9点");
    EXPECT_TRUE(list->showGrid());

    // Start two hours after the first record, end at the last record.
    auto* startTime = form.findChild<QDateTimeEdit*>("1034");
    // 22:25 goes in and 22:00 has to come out, two hours after the 20:00 of kFirst.
    startTime->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst + 2 * 3600 + 25 * 60));
    EXPECT_EQ(startTime->dateTime().toSecsSinceEpoch() % 3600, 0) << "the hourly report snaps to the hour";
    QTest::mouseClick(form.findChild<QPushButton*>("1123"), Qt::LeftButton);
    ASSERT_TRUE(messages.empty()) << messages.front();
    const ReportTable& table = form.Table();
    EXPECT_EQ(static_cast<size_t>(list->model()->rowCount()), table.rows.size());
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0][0], "通道1");
    const int64_t start = kFirst + 2 * 3600;
    const int hour = static_cast<int>((start / 3600) % 24);
    // Midnight belongs to column 24 of the day before, hence the special case; here 22:00 gives
    // column 22.
    const size_t column = static_cast<size_t>(hour == 0 ? 24 : hour);
    // Row 0 is the channel's title, so row 1 is the first day and its first reading is record 2.
    EXPECT_EQ(table.rows[1][column], Stored(start, 3600, 0, 1));
    EXPECT_EQ(list->model()->index(1, static_cast<int>(column)).data().toString().toStdString(),
              Stored(start, 3600, 0, 1));
    // The second channel's title follows the first channel's rows.
    bool second = false;
    for (const ReportRow& row : table.rows) second = second || row[0] == "通道2";
    EXPECT_TRUE(second);
    // No text is cut: a column is at least the report's width and as wide as its widest text.
    const QFontMetrics metrics(list->font());
    bool widened = false;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const int width = list->columnWidth(static_cast<int>(c));
        EXPECT_GE(width, table.columns[c].width);
        widened = widened || width > table.columns[c].width;
        for (const ReportRow& row : table.rows) {
            if (c < row.size()) {
                // Strictly less, so that at least one pixel is left beside the text.
                EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(row[c])), width) << row[c];
            }
        }
    }
    EXPECT_TRUE(widened) << "the totals outgrow an hour's column";

    // A start before the first record is refused and keeps the table.
    form.findChild<QDateTimeEdit*>("1033")->setDateTime(QDateTime::fromSecsSinceEpoch(kFirst - 86400));
    QTest::mouseClick(form.findChild<QPushButton*>("1123"), Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<std::string>{"[开始时间] 超出范围！"});
    EXPECT_EQ(static_cast<size_t>(list->model()->rowCount()), table.rows.size());

    // The export of what the list shows, through the view's command.
    const std::string workbook = folder.path() + "/out/book.xlsx";
    // The export does not create folders; it fails when the target's folder is missing.
    fs::create_directories(folder.path() + "/out");
    std::string offered, said;
    // The chooser and the informer stand in for the dialogs, so the export runs without a user;
    // they note the name offered and the closing message.
    form.SetPathChooser([&](QWidget*, const std::string& name) {
        offered = name;
        return workbook;
    });
    form.SetInformer([&](QWidget*, const std::string& text) { said = text; });
    // CReportView names the action after its command number, so it can be found here by that name.
    QAction* exportAction = view->findChild<QAction*>("32771");
    ASSERT_NE(exportAction, nullptr);
    EXPECT_EQ(exportAction->text(), "Excel导出(&E)");
    exportAction->trigger();
    EXPECT_EQ(offered, "一号泵站.xlsx");
    EXPECT_EQ(said, "Excel导出完成！");
    // Sheet row 1 is the captions, row 2 the channel title and row 3 the first day. openpyxl
    // counts columns from 1, so table column 22 is asked for as 23. The type s says that the
    // reading was kept as text.
    const testing_support::PythonResult read = testing_support::RunPython(R"(import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = list(sheet.values)
print(len(rows), rows[0][0], rows[0][1], rows[1][0], sheet.cell(row=3, column=int(sys.argv[2]) + 1).data_type)
)",
                                                                          {workbook, std::to_string(column)});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    // The captions, and every row but the closing empty one, which holds no cell.
    EXPECT_EQ(read.output, std::to_string(table.rows.size()) + " 日期 9点 通道1 s\n");
}

TEST_F(ReportDocument, AJuqFileShowsItsBoxesAndTitlesItsTables) {
    const std::string path =
        Write("meter.juq", "--interval 28800 --records 12 --channels 3 --type 1 --hour 8 --param 2");
    ASSERT_TRUE(frame::OpenByExtension(path, registry, templates));
    CReportDlg& form = ActiveView()->Form();
    for (const char* box : {"1178", "1179", "1180"}) EXPECT_TRUE(form.findChild<QCheckBox*>(box)->isVisible()) << box;
    // The file has three channels, so the fourth box stays hidden.
    EXPECT_FALSE(form.findChild<QCheckBox*>("1181")->isVisible());
    EXPECT_EQ(form.findChild<QLineEdit*>("1184")->text(), "8时班报");
    form.findChild<QCheckBox*>("1179")->setChecked(false);
    form.findChild<QCheckBox*>("1180")->setChecked(false);
    QTest::mouseClick(form.findChild<QPushButton*>("1123"), Qt::LeftButton);
    std::vector<std::string> titles;
    for (const ReportRow& row : form.Table().rows) {
        // Only the title rows begin with one of these letters; the others begin with a date, the
        // total's label or nothing.
        if (row[0] == "P" || row[0] == "Q" || row[0] == "S") titles.push_back(row[0]);
    }
    EXPECT_EQ(titles, std::vector<std::string>{"P"});
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    EXPECT_TRUE(area.grab().save(QString::fromStdString(artifacts + "/report_juq.png")));
}

TEST_F(ReportDocument, ADailyReportOverMoreThanTenYearsIsRefusedWithAMessage) {
    // Records every 30 days over 130 of them: some 128 months.
    const std::string path = Write("long.hnv", "--interval 2592000 --records 130 --channels 1 --type 3 --hour 0");
    ASSERT_TRUE(frame::OpenByExtension(path, registry, templates));
    CReportDlg& form = ActiveView()->Form();
    // The date column and 120 months would make 121, so a larger number shows that the limit does
    // not apply to the captions. This file's 128 months need 129 columns.
    EXPECT_GT(form.Table().columns.size(), 121u) << "the file's months are all named";
    QTest::mouseClick(form.findChild<QPushButton*>("1123"), Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<std::string>{"日报+月报最多统计 120 个月，请缩小时间范围！"});
    EXPECT_TRUE(form.Table().rows.empty());
}

TEST_F(ReportDocument, AFileThatCannotBeOpenedOpensNoWindow) {
    const std::string path = folder.path() + "/gone.hnv";
    std::vector<std::string> warned;
    // Takes the place of the fixture's hook. TearDown still puts back the one from before SetUp,
    // as the value returned here is dropped.
    views::dialogs::SetDialogMessageHook([&](const std::string& text, const std::string&) { warned.push_back(text); });
    EXPECT_FALSE(frame::OpenByExtension(path, registry, templates));
    // The report analyzer's reason follows the file's name.
    EXPECT_EQ(warned, std::vector<std::string>{"文件打开失败\n" + path + "\n无法读取该文件：文件或文件夹不存在"});
    // OpenReportDocument makes the child window only after the document has opened.
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

}  // namespace
}  // namespace accumulation
