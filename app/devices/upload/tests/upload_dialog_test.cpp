// The upload dialog offscreen over a port list with a simulated Y8BS574: the
// instrument's file listed on the first showing, one file ticked prepares the
// last hour, the upload runs on its worker thread and ends with the completion
// message and a file that opens, and an instrument chosen next without
// history shows nothing of it; a busy port is never offered or opened.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "acquisition/instrument.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/upload_dialog.h"
#include "family_bench.h"
#include "platform/profile.h"
#include "qt_test.h"
#include "recording_prompt.h"
#include "settings/config_settings.h"
#include "sim/line.h"
#include "sim_link.h"
#include "temp_folder.h"
#include "test_host.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"

namespace devices {
namespace {

namespace fs = std::filesystem;

class UploadDialog : public testing_support::QtTest<> {
protected:
    static void SetUpTestSuite() {
        testing_support::QtTest<>::SetUpTestSuite();
        plotparse_test::UseFixedTimeZone();
        families = new plotparse_test::InstalledFamilies;
    }
    static void TearDownTestSuite() {
        delete families;
        families = nullptr;
        testing_support::QtTest<>::TearDownTestSuite();
    }

    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(DeviceToolTexts()));
        // The program's own formats, which no system locale has.
        const std::string regional = app_text::RegionalProfilePath();
        fs::create_directories(fs::path(regional).parent_path());
        ASSERT_TRUE(platform::ProfileWriteString(regional, "International", "sShortDate", "d.M.yyyy"));
        ASSERT_TRUE(platform::ProfileWriteString(regional, "International", "sTimeFormat", "HH.mm.ss"));
        auto port =
            std::make_unique<acquisition::CQZModule>(host, 3, "COM3", 0, testing_support::LinkParamFor(line.server()));
        port->AddDevice(std::make_unique<acquisition::CQZEquip>(
            host, 7, "boiler", 3,
            _tagEquipParam{.Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
        // An instrument that keeps no history.
        port->AddDevice(std::make_unique<acquisition::CQZEquip>(
            host, 8, "pump", 3,
            _tagEquipParam{.Addr = 2, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 0}));
        ports.AddPort(std::move(port));
    }

    std::unique_ptr<CComupDlg> Make() {
        UploadContext context;
        context.ports = &ports;
        context.multiDevice = true;
        context.openFile = [this](const std::string& path) { opened.push_back(path); };
        context.registry = &families->registry();
        return std::make_unique<CComupDlg>(1, 3, 7, std::move(context));
    }

    template <class T>
    static T* Find(QWidget& dialog, int id) {
        return dialog.findChild<T*>(QString::number(id));
    }

    static plotparse_test::InstalledFamilies* families;
    sim::Line line{sim::Line::Transport::kPty, {{"Y8BS574", 1}, {"ZM44744", 2}}};
    acquisition_test::TestHost host{families->registry(), true};
    acquisition::CModuleList ports{host.timers};
    text_test::RecordingPrompt prompt;
    std::vector<std::string> opened;
};
plotparse_test::InstalledFamilies* UploadDialog::families = nullptr;

TEST_F(UploadDialog, ListsTicksUploadsAndOpensTheFile) {
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* list = Find<QTreeWidget>(*dialog, IDC_FILE_LIST);
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Busy() && list->topLevelItemCount() > 0; }));
    EXPECT_TRUE(prompt.warned.empty());
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1).toStdString(), "文件1");
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Find<QPushButton>(*dialog, IDC_TO_START)->isEnabled());
    EXPECT_NE(Find<QLabel>(*dialog, IDC_RANGE_TEXT)->text().indexOf("开始时间:"), -1);
    // The boxes write the picked range as the range text does.
    for (const auto& [date, time] :
         {std::pair{IDC_START_DATE, IDC_START_TIME}, std::pair{IDC_END_DATE, IDC_END_TIME}}) {
        const QDateEdit* dateBox = Find<QDateEdit>(*dialog, date);
        const QTimeEdit* timeBox = Find<QTimeEdit>(*dialog, time);
        const int64_t shown = QDateTime(dateBox->date(), timeBox->time()).toSecsSinceEpoch();
        EXPECT_EQ(dateBox->text().toStdString(), app_text::FormatDateText(shown, false)) << date;
        EXPECT_EQ(timeBox->text().toStdString(), app_text::FormatTimeText(shown, false)) << time;
        EXPECT_EQ(timeBox->text().count('.'), 2) << time;
    }
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    dialog->grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/upload_dialog.png"));

    Find<QCheckBox>(*dialog, IDC_OPEN_AFTER)->setChecked(true);
    // What the bar shows while the run goes.
    const QProgressBar* bar = Find<QProgressBar>(*dialog, IDC_PROGRESS);
    std::vector<int> shown;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shown.push_back(bar->value()); });
    watch.start(5);
    QTest::mouseClick(Find<QPushButton>(*dialog, IDC_UPLOAD), Qt::LeftButton);
    EXPECT_TRUE(Find<QPushButton>(*dialog, IDC_CANCEL_UPLOAD)->isEnabled());
    // The dialog refuses to close while it uploads.
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Busy(); }));
    watch.stop();
    // It moved during the run and never ran back; a run that saved its file
    // ends full.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 100; }));
    const auto lastMoved = std::find_if(shown.rbegin(), shown.rend(), [](int v) { return v > 0; }).base();
    EXPECT_TRUE(std::is_sorted(shown.begin(), lastMoved));
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "上传成功");
    EXPECT_EQ(bar->value(), 100) << "a success reads 100 %";
    ASSERT_TRUE(testing_support::WaitFor([&] { return opened.size() == 1; }));
    const auto file = families->NewManager();
    ASSERT_TRUE(file->OpenFile(opened[0]));
    // The completion names the range uploaded.
    const std::string uploaded = "文件1：" + app_text::FormatDateTimeText(file->Config()->FirstTime, false) + "--" +
                                 app_text::FormatDateTimeText(file->Config()->LastTime, false);
    EXPECT_EQ(prompt.said,
              (std::vector<std::string>{"正在上传数据，若要退出，请先取消！", "历史数据上传完成！\n" + uploaded}));
    dialog->grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/upload_dialog_done.png"));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // Multi-device mode: below the save folder, the port's and the instrument's folders.
    _tagSaveParam save;
    LoadSaveParam(&save);
    EXPECT_EQ(fs::path(opened[0]).parent_path(), fs::path(save.SavePath) / "COM3" / "boiler");
    EXPECT_EQ(file->Config()->LastTime - file->Config()->FirstTime, 3600u);

    // Another instrument, one without history: nothing of the first stays,
    // neither its file's range in the greyed boxes nor the full bar.
    auto* instruments = Find<QComboBox>(*dialog, IDC_INSTRUMENT);
    instruments->setCurrentIndex(instruments->findText("pump"));
    emit instruments->activated(instruments->currentIndex());
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Busy() && prompt.said.size() == 3; }));
    EXPECT_EQ(prompt.said.back(), "该设备不支持历史数据上传");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(Find<QLabel>(*dialog, IDC_RANGE_TEXT)->text(), "");
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    for (const auto& [date, time] :
         {std::pair{IDC_START_DATE, IDC_START_TIME}, std::pair{IDC_END_DATE, IDC_END_TIME}}) {
        const QDateEdit* dateBox = Find<QDateEdit>(*dialog, date);
        EXPECT_FALSE(dateBox->isEnabled()) << date;
        const int64_t shown = QDateTime(dateBox->date(), Find<QTimeEdit>(*dialog, time)->time()).toSecsSinceEpoch();
        EXPECT_LE(std::abs(shown - now), 60) << "as a new dialog shows them, not the first instrument's file";
    }
    dialog->grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/upload_dialog_no_history.png"));
}

// A box tells of a pick of the item it shows too: the port or instrument
// chosen again is no choice, and the list, its ticks and the picked range
// stay, without a new listing over the line.
TEST_F(UploadDialog, ThePortOrInstrumentChosenAgainKeepsTheListAndTheRange) {
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    auto* list = Find<QTreeWidget>(*dialog, IDC_FILE_LIST);
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Busy() && list->topLevelItemCount() > 0; }));
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    auto* startTime = Find<QTimeEdit>(*dialog, IDC_START_TIME);
    const QTime picked = startTime->time().addSecs(60);
    startTime->setTime(picked);
    const std::string rangeText = Find<QLabel>(*dialog, IDC_RANGE_TEXT)->text().toStdString();
    for (const int box : {IDC_PORT, IDC_INSTRUMENT}) {
        auto* combo = Find<QComboBox>(*dialog, box);
        emit combo->activated(combo->currentIndex());
        EXPECT_FALSE(dialog->Busy()) << box << ": no new listing";
        EXPECT_EQ(Find<QComboBox>(*dialog, IDC_INSTRUMENT)->currentText().toStdString(), "boiler") << box;
        ASSERT_EQ(list->topLevelItemCount(), 1) << box;
        EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked) << box;
        EXPECT_EQ(startTime->time(), picked) << box;
        EXPECT_EQ(Find<QLabel>(*dialog, IDC_RANGE_TEXT)->text().toStdString(), rangeText) << box;
    }
    EXPECT_TRUE(prompt.said.empty() && prompt.warned.empty());
}

// "打开文件夹" hands the folder to the desktop's xdg-open, made when missing;
// a folder it cannot make or show is told with its path and the reason.
TEST_F(UploadDialog, AFolderThatCannotBeShownIsToldWithItsPathAndReason) {
    ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
    const testing_support::TempFolder bin("upload-opener");
    const std::string shown = bin.path() + "/shown.txt";
    const auto opener = [&](const std::string& body) {
        const std::string path = bin.path() + "/xdg-open";
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    };
    // Only the test's own folder is searched for programs, until the test ends.
    struct PathOnly {
        explicit PathOnly(const std::string& folder) : saved(std::getenv("PATH") ? std::getenv("PATH") : "") {
            setenv("PATH", folder.c_str(), 1);
        }
        ~PathOnly() { setenv("PATH", saved.c_str(), 1); }
        std::string saved;
    } pathOnly(bin.path());
    _tagSaveParam save;
    LoadSaveParam(&save);
    const std::string folder = (fs::path(save.SavePath) / "COM3" / "boiler" / "").string();
    const std::string reason = "无法打开文件夹 " + folder + "\n原因：";

    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Busy(); }));
    auto* open = Find<QPushButton>(*dialog, IDC_OPEN_FOLDER);
    struct Case {
        const char* what;
        std::string opener;  // the body of the script; empty: there is none
        std::string told;    // the warning; empty: none
    };
    const Case cases[] = {
        {"no xdg-open on the system", "", reason + "系统中没有打开文件和文件夹的程序（xdg-open）"},
        {"xdg-open finds no file manager", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3",
         reason + "xdg-open: no method available for opening '" + folder + "'"},
        {"xdg-open fails without a word", "exit 4", reason + "xdg-open: exit code 4"},
        {"the folder is shown", "printf '%s' \"$1\" > '" + shown + "'", ""},
    };
    for (const Case& c : cases) {
        prompt.warned.clear();
        fs::remove(bin.path() + "/xdg-open");
        if (!c.opener.empty()) opener(c.opener);
        QTest::mouseClick(open, Qt::LeftButton);
        if (c.told.empty()) {
            ASSERT_TRUE(testing_support::WaitFor([&] { return fs::exists(shown); })) << c.what;
            QTest::qWait(100);
            EXPECT_TRUE(prompt.warned.empty()) << c.what;
            std::ifstream in(shown);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), folder) << "one argument, the folder";
        } else {
            ASSERT_TRUE(testing_support::WaitFor([&] { return !prompt.warned.empty(); })) << c.what;
            EXPECT_EQ(prompt.warned, std::vector<std::string>{c.told}) << c.what;
        }
        EXPECT_TRUE(fs::is_directory(folder)) << c.what;
    }

    // A folder that cannot be made: the save folder lies below a file.
    const std::string blocked = bin.path() + "/a-file";
    std::ofstream(blocked) << "x";
    save.SavePath = blocked + "/Data";
    ASSERT_TRUE(SaveSaveParam(&save));
    prompt.warned.clear();
    QTest::mouseClick(open, Qt::LeftButton);
    ASSERT_EQ(prompt.warned.size(), 1u);
    EXPECT_EQ(prompt.warned[0].rfind("无法打开文件夹 " + blocked + "/Data/COM3/boiler/\n原因：", 0), 0u)
        << prompt.warned[0];
    EXPECT_GT(prompt.warned[0].size(), ("无法打开文件夹 " + blocked + "/Data/COM3/boiler/\n原因：").size())
        << "the system's reason follows";
}

TEST_F(UploadDialog, ABusyPortIsNeitherOfferedNorOpened) {
    ports.FindPort(3)->_nState = acquisition::kStateAcquiring;
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::qWait(200);
    EXPECT_FALSE(dialog->Busy());
    EXPECT_EQ(Find<QComboBox>(*dialog, IDC_PORT)->count(), 0);
    EXPECT_EQ(Find<QTreeWidget>(*dialog, IDC_FILE_LIST)->topLevelItemCount(), 0);
    EXPECT_EQ(line.server().RequestsReceived(), 0);
    ports.FindPort(3)->_nState = acquisition::kStateIdle;
}

}  // namespace
}  // namespace devices
