// The sterilization dialog and its page over a file served by the fake
// analyzer: the channels it offers, the parameters it saves, what it refuses
// and why, the preview it opens, and the page printed to PDF and read back by
// poppler (one page kept as a picture among the test artifacts).
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "chart_fixture.h"
#include "fixed_text.h"
#include "settings/config_settings.h"
#include "settings/settings_files.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "tools/sterilization/ster_dialog.h"
#include "tools/sterilization/ster_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/print/print_frame.h"
#include "views/print/print_texts.h"

namespace sterilization {
namespace {

using views_test::kFirst;

constexpr int64_t kLastRecord = kFirst + 3600;
// Td equals channel 0's constant 121, so each sample read adds exactly its interval: one minute of
// F at 60 s.
constexpr _tagSterParam kDefaults{.TChnl = 0, .fTd = 121, .fZ = 10, .fTtrip = 0, .fFLo = 0, .fFHigh = 30};

// An hour of records every minute: channel 0 "温度" at 121 °C on 0 .. 200,
// channel 1 shown, channel 2 hidden.
void FillRun(_tagDevConfig& config) {
    views_test::FillThreeChannels(config);
    config.LastTime = kLastRecord;
    config.RecordInterval = 60;
    // Gives the temperature axis a top label of 200.00, which the PDF test looks for.
    config.Chnl[0].RangeHi = 200;
}

// Answers only on whole minutes from kFirst to kLastRecord. A time before kFirst has no value, so
// a sum that starts one interval early gains nothing from that first step.
int RunValues(int, double* value, double*, int channel, uint64_t time) {
    const auto t = static_cast<int64_t>(time);
    if (t < kFirst || t > kLastRecord || (t - kFirst) % 60 != 0) return kValueNone;
    *value = channel == 0 ? 121.0 : 50.0;
    return kValueValid;
}

// Gives each test a main window, the registered texts, known saved parameters and a list of the
// messages the dialog raises. Tests get their dialog from Dialog(), which opens a new data set,
// and reach its controls by number.
class SterDialogTest : public views_test::ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        for (const app_text::TextTable& table :
             {app_text::CommonTexts(), views::print::PrintTexts(), views::dialogs::ViewDialogTexts(), SterTexts()}) {
            ASSERT_TRUE(app_text::RegisterTextTable(table));
        }
        // Collects the refusals in `messages`, where tests compare them with the expected text.
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
        main.setObjectName("MainFrame");
        // Shown from the start, because the tests check that it hides during a preview and is
        // visible otherwise.
        main.show();
        // Tests save parameters of their own; this puts the defaults back before each one.
        ASSERT_TRUE(SaveSterParam(&kDefaults));
    }
    void TearDown() override {
        // The hook holds `this`, so it must go before the fixture does.
        views::dialogs::SetDialogMessageHook(nullptr);
        views::print::SetPrintDialogRunner(nullptr);
    }

    // Opens the file, then hands the dialog its data, range and owner before InitDialog fills the
    // controls. The data set is also kept in the fixture, so it outlives the returned dialog.
    std::unique_ptr<CSterDlg> Dialog(std::function<void(_tagDevConfig&)> fill = FillRun) {
        data = Open(std::move(fill), RunValues);
        auto dialog = std::make_unique<CSterDlg>(&main);
        dialog->SetDataManager(data);
        dialog->SetRange(kFirst + 600, kFirst);  // either order
        dialog->SetOwnerView(&main);
        dialog->InitDialog();
        return dialog;
    }

    // Controls carry their number as object name. A wrong number or widget type gives null, which
    // callers here dereference at once, so `id` must match `T`.
    template <class T>
    static T* Control(QWidget& dialog, int id) {
        return dialog.findChild<T*>(QString::number(id));
    }

    static void Type(QWidget& dialog, int id, const QString& text) { Control<QLineEdit>(dialog, id)->setText(text); }

    // Waits up to a minute. A failure is recorded but does not stop the test, so the caller may go
    // on with empty output.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A settings file that cannot be opened gives an empty string, which makes the searches in it
    // fail.
    static std::string ConfigText() {
        std::ifstream in(app_settings::ConfigFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    QMainWindow main;
    std::shared_ptr<acquisition::CDataManager> data;
    std::vector<std::string> messages;
};

TEST_F(SterDialogTest, ListsTheShownChannelsAndTheSavedParameters) {
    _tagSterParam saved{.TChnl = 2, .fTd = 115.5, .fZ = 8, .fTtrip = 90, .fFLo = 1, .fFHigh = 40};
    ASSERT_TRUE(SaveSterParam(&saved));  // channel 2 is hidden: the first item is chosen
    auto dialog = Dialog();
    EXPECT_EQ(dialog->windowTitle(), QString("灭菌参数设置"));
    EXPECT_EQ(Control<QPushButton>(*dialog, kControlPrint)->text(), QString("打印"));
    EXPECT_EQ(Control<QPushButton>(*dialog, kControlFirstTime)->text(), QString("|<-"));
    EXPECT_EQ(Control<QPushButton>(*dialog, kControlLastTime)->text(), QString("->|"));
    QComboBox* channel = Control<QComboBox>(*dialog, kControlChannel);
    // Of the three channels the hidden one is left out, so list positions and channel numbers need
    // not agree.
    ASSERT_EQ(channel->count(), 2);
    EXPECT_EQ(channel->itemText(0), QString("温度"));
    EXPECT_EQ(channel->itemText(1), QString("压力"));
    EXPECT_EQ(channel->currentIndex(), 0);
    EXPECT_EQ(Control<QLineEdit>(*dialog, kControlTd)->text(), QString("115.5"));
    EXPECT_EQ(Control<QLineEdit>(*dialog, kControlFHigh)->text(), QString("40"));
    EXPECT_TRUE(Control<QLineEdit>(*dialog, kControlTtrip)->isHidden());
    EXPECT_EQ(Control<QLabel>(*dialog, kControlRange)->text(),
              QString::fromStdString(app_text::FormatDateTimeText(kFirst, false) + "\n" +
                                     app_text::FormatDateTimeText(kLastRecord, false)));

    // A saved channel that is shown is chosen again: channel 1 is the second item.
    saved.TChnl = 1;
    ASSERT_TRUE(SaveSterParam(&saved));
    EXPECT_EQ(Control<QComboBox>(*Dialog(), kControlChannel)->currentIndex(), 1);
}

// The dialog opens on a ten-minute range, so both ends of the full hour can only come from the two
// buttons.
TEST_F(SterDialogTest, TheEndButtonsTakeTheFilesFirstAndLastRecord) {
    auto dialog = Dialog();
    Control<QPushButton>(*dialog, kControlFirstTime)->click();
    Control<QPushButton>(*dialog, kControlLastTime)->click();
    const std::optional<SterReport> report = dialog->CheckedReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->request.start, kFirst);
    EXPECT_EQ(report->request.end, kLastRecord);
}

// Each case spoils one input and expects exactly one message, no preview and a main window that
// stays visible.
TEST_F(SterDialogTest, PrintSavesTheParametersThenRefusesWhatCannotBeDrawn) {
    const std::string tooEarly = views::dialogs::DialogString(views::dialogs::kTextStartOutOfRange);
    const struct {
        const char* name;
        std::function<void(_tagDevConfig&)> fill;
        std::function<void(CSterDlg&)> enter;
        std::string message;
    } cases[] = {
        {"Z = 0", FillRun, [](CSterDlg& d) { Type(d, kControlZ, "0"); }, SterString(kTextNoCoefficient)},
        {"F high = F low", FillRun, [](CSterDlg& d) { Type(d, kControlFLow, "30.00"); }, SterString(kTextEmptyFRange)},
        {"channel range without width",
         [](_tagDevConfig& c) {
             FillRun(c);
             // Equal ends, whatever their value, leave the temperature axis nothing to scale by.
             c.Chnl[0].RangeHi = c.Chnl[0].RangeLo;
         },
         [](CSterDlg&) {}, SterString(kTextEmptyChannelRange)},
        {"no record interval",
         [](_tagDevConfig& c) {
             FillRun(c);
             c.RecordInterval = 0;
         },
         [](CSterDlg&) {}, SterString(kTextNoInterval)},
        {"not a number", FillRun, [](CSterDlg& d) { Type(d, kControlTd, "12l"); }, SterString(kTextNotANumber)},
        {"start before the first record", FillRun,
         [](CSterDlg& d) { Control<QTimeEdit>(d, kControlStartTime)->setTime(QTime(0, 0, 0)); }, tooEarly},
    };
    for (const auto& c : cases) {
        messages.clear();
        // The case before has saved its own numbers, such as Z = 0, and would otherwise spoil this
        // one.
        ASSERT_TRUE(SaveSterParam(&kDefaults));
        auto dialog = Dialog(c.fill);
        // Typed before the case's own entry, so the case about a bad number can overwrite it.
        Type(*dialog, kControlTd, "115.5");
        c.enter(*dialog);
        bool previewed = false;
        // Queued before the call, so it would run inside a preview's event loop if one opened.
        // With a refusal it waits for processEvents below, which must run it in this pass because
        // it refers to this pass's variables.
        QTimer::singleShot(0, [&] { previewed = views::print::CPrintFrame::OpenFor(dialog.get()) != nullptr; });
        EXPECT_FALSE(dialog->OnPrintReport()) << c.name;
        QApplication::processEvents();
        EXPECT_FALSE(previewed) << c.name;
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(main.isVisible()) << c.name;
    }
    // The numbers went to the settings before the checks, as "%.2f".
    const std::string config = ConfigText();
    // The last case was refused for its start time, and the defaults saved before it held 121, so
    // 115.50 shows that a refused print still saves what was typed.
    EXPECT_NE(config.find("fTd=115.50"), std::string::npos) << config;
    EXPECT_NE(config.find("fZ=10.00"), std::string::npos) << config;
    EXPECT_NE(config.find("TChnl=0"), std::string::npos) << config;
}

// OnPrintReport does not return until the preview closes, so the checks on the open preview run
// from a timer queued beforehand.
TEST_F(SterDialogTest, PrintOpensThePreviewOfOneLandscapePageInThePlaceOfTheMainWindow) {
    auto dialog = Dialog();
    dialog->show();
    int pages = 0;
    bool mainHidden = false;
    QTimer::singleShot(0, [&] {
        views::print::CPrintFrame* frame = views::print::CPrintFrame::OpenFor(dialog.get());
        ASSERT_NE(frame, nullptr);
        // Noted while the preview is open; the main window is back by the time OnPrintReport
        // returns.
        mainHidden = !main.isVisible();
        EXPECT_EQ(frame->PrintMode(), static_cast<int>(views::print::PrintMode::Sterilization));
        EXPECT_EQ(frame->Printer().pageLayout().orientation(), QPageLayout::Landscape);
        // The preview lays out its pages through the event loop, so the count is waited for rather
        // than read at once.
        ASSERT_TRUE(testing_support::WaitFor([&] { return frame->Preview()->pageCount() > 0; }));
        pages = frame->Preview()->pageCount();
        views_test::KeepPicture(frame->grab().toImage(), "sterilization_preview");
        // Lets the waiting OnPrintReport return.
        frame->close();
    });
    EXPECT_TRUE(dialog->OnPrintReport());
    EXPECT_TRUE(mainHidden);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(dialog->isVisible());  // the dialog stays open
    EXPECT_TRUE(messages.empty());
}

TEST_F(SterDialogTest, ThePagePrintedToPdfShowsTitleF0RangeDeviceAndInterval) {
    auto dialog = Dialog();
    const std::optional<SterReport> report = dialog->CheckedReport();
    ASSERT_TRUE(report);
    QPrinter printer(QPrinter::HighResolution);
    const std::string path = std::string(std::getenv("XDG_DATA_HOME")) + "/f0.pdf";
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // Only the paper size is set here, so the landscape shape checked at the end comes from
    // PrintSterReport.
    printer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(PrintSterReport(printer, *report));

    const QString text = Run("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    // pdftotext ends each page with a form feed, so one of them means one page.
    EXPECT_EQ(text.count('\f'), 1) << text.toStdString();
    const QString range = QString("时间范围: %1 - %2")
                              .arg(QString::fromStdString(app_text::FormatDateTimeText(kFirst, false)),
                                   QString::fromStdString(app_text::FormatDateTimeText(kFirst + 600, false)));
    // F0 is 10.00 because 601 / 60 gives ten whole steps, so the last pixel lies at kFirst + 600
    // and the sum covers kFirst - 60 to kFirst + 540. The first of those eleven samples has no
    // value; the other ten add one minute each.
    for (const QString& item :
         {QString("灭菌数据曲线"), QString("F0: 10.00 min"), range, QString("设备名称:锅炉一号"),
          QString("记录间隔:60 秒"), QString("打印时间:"), QString("200.00"), QString("30.00"), QString("F (min)")}) {
        EXPECT_TRUE(text.contains(item)) << item.toStdString() << "\n" << text.toStdString();
    }
    // The landscape page: wider than high.
    const QString info = Run("pdfinfo", {QString::fromStdString(path)});
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+)").match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());

    // pdftoppm does not create the folder it writes to.
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    const QString picture = QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/sterilization_f0");
    // With -singlefile pdftoppm adds only ".png" to the name, without a page number, so `picture`
    // has no extension.
    Run("pdftoppm", {"-png", "-r", "80", "-singlefile", QString::fromStdString(path), picture});
    EXPECT_TRUE(QFile::exists(picture + ".png"));
}

}  // namespace
}  // namespace sterilization
