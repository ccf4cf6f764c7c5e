// The save-settings dialog, the about box and the child frame's close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <filesystem>

#include "acquisition/data_folders.h"
#include "platform/profile.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "settings/app_folders.h"
#include "settings/config_settings.h"
#include "settings/program_facts.h"
#include "settings/settings_files.h"
#include "shell/frame/about_dialog.h"
#include "shell/frame/child_frame.h"
#include "shell/frame/save_settings_dialog.h"
#include "temp_folder.h"
#include "text/date_time_text.h"

namespace frame_test {
namespace {

using namespace frame;

// Looks a control up by its object name, which is the decimal id: 1198 finds the child named
// "1198". A child of another type does not match either, and the failure message shows the id.
template <class T>
T* Control(QWidget& dialog, int id) {
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Saves a picture of the window for a person to look at; only the saving itself is checked. The
// folder is created first because saving an image does not create it.
void SaveArtifact(QWidget& window, const std::string& name) {
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(window.grab().save(QString::fromStdString(artifacts + "/" + name)));
}

// Works on the real settings files through the same profile functions the program uses, so each
// test must set up the stored values it depends on before it builds the dialog.
class SaveSettingsDialog : public QtTest {
protected:
    void SetUp() override {
        // Each test starts from the defaults, whatever ran before in this process.
        std::filesystem::remove(app_settings::ConfigFilePath());
        // The hour list takes its wording from the regional time format, so a twelve-hour format
        // is fixed here; otherwise the expected "12:00 AM" would depend on the environment.
        const std::string regional = app_text::RegionalProfilePath();
        std::filesystem::create_directories(std::filesystem::path(regional).parent_path());
        ASSERT_TRUE(platform::ProfileWriteString(regional, "International", "sTimeFormat", "tt h:mm:ss"));
    }
    // Reads the settings back through the loader, so the tests see what was written and not what
    // the controls show.
    static _tagSaveParam Stored() {
        _tagSaveParam param{};
        LoadSaveParam(&param);
        return param;
    }
    text_test::RecordingPrompt prompt;
    testing_support::TempFolder folder{"taveric-save"};
};

// The list index is the hour itself, 0 to 23, whatever the wording: index 12 reads "12:00 PM" and
// must be stored as 12, while "12:00 AM" is index 0.
TEST_F(SaveSettingsDialog, TwelveHourListAndNoonIsWrittenAsTwelve) {
    CSaveSetDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "保存设置");
    auto* hour = Control<QComboBox>(dialog, 1198);
    ASSERT_EQ(hour->count(), 24);
    EXPECT_EQ(hour->itemText(0), "12:00 AM");
    EXPECT_EQ(hour->itemText(12), "12:00 PM");
    EXPECT_FALSE(hour->isEnabled()) << "Autoflag is off by default";
    Control<QCheckBox>(dialog, 1197)->setChecked(true);
    EXPECT_TRUE(hour->isEnabled());
    hour->setCurrentIndex(12);
    Control<QLineEdit>(dialog, 1200)->setText(QString::fromStdString(folder.path()));
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const _tagSaveParam stored = Stored();
    EXPECT_EQ(stored.Autoflag, 1);
    EXPECT_EQ(stored.AutoTime, 12);
    // The folder was typed without a final slash and is stored with one.
    EXPECT_EQ(stored.SavePath, folder.path() + "/");
    EXPECT_TRUE(prompt.warned.empty());
}

// Disabling the hour list must not lose its value: the hour starts at 7, the box is unticked, and
// OK writes Autoflag 0 but still AutoTime 7.
TEST_F(SaveSettingsDialog, UntickingKeepsTheHourAndWritesAutoflagZero) {
    ASSERT_TRUE(platform::ProfileWriteInt(app_settings::ConfigFilePath(), "SaveParam", "Autoflag", 1));
    ASSERT_TRUE(platform::ProfileWriteInt(app_settings::ConfigFilePath(), "SaveParam", "AutoTime", 7));
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::ConfigFilePath(), "SaveParam", "SavePath", folder.path()));
    CSaveSetDlg dialog;
    auto* hour = Control<QComboBox>(dialog, 1198);
    EXPECT_TRUE(hour->isEnabled());
    EXPECT_EQ(hour->currentIndex(), 7);
    Control<QCheckBox>(dialog, 1197)->setChecked(false);
    EXPECT_FALSE(hour->isEnabled());
    dialog.accept();
    EXPECT_EQ(Stored().Autoflag, 0);
    EXPECT_EQ(Stored().AutoTime, 7);
}

// The dialog is shown first, since only a visible dialog can prove that it stayed open. The stored
// path has no final slash, so even a rewrite of the same folder by a successful OK would be
// noticed at the end.
TEST_F(SaveSettingsDialog, MissingFolderWarnsAndKeepsTheDialogOpen) {
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::ConfigFilePath(), "SaveParam", "SavePath", folder.path()));
    CSaveSetDlg dialog;
    dialog.show();
    const std::string missing = folder.path() + "/not there";
    Control<QLineEdit>(dialog, 1200)->setText(QString::fromStdString(missing));
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(prompt.warned.size(), 1u);
    EXPECT_NE(prompt.warned[0].find(missing), std::string::npos) << prompt.warned[0];
    EXPECT_EQ(Stored().SavePath, folder.path()) << "nothing written";
}

// The default lies in the user's data folder, which an installed program can
// write, beside the backups.
TEST_F(SaveSettingsDialog, FreshInstallAcceptsTheDefaultFolder) {
    // The folder has to be absent at the start, so that its existence after OK proves that
    // accepting the dialog created it.
    std::filesystem::remove_all(GetUserDataFolderPath());
    CSaveSetDlg dialog;
    dialog.show();
    // This local folder hides the fixture's temporary one; here the default path is under test,
    // with its final slash.
    const std::string folder = GetUserDataFolderPath() + "/";
    EXPECT_EQ(folder, acquisition::TempStoreFolder());
    EXPECT_EQ(Control<QLineEdit>(dialog, 1200)->text().toStdString(), folder);
    EXPECT_FALSE(std::filesystem::exists(GetUserDataFolderPath())) << "showing it makes nothing";
    SaveArtifact(dialog, "save_settings.png");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.warned, std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_directory(GetUserDataFolderPath()));
    EXPECT_EQ(Stored().SavePath, folder);
}

// This folder exists, so it is a different refusal from the missing folder: the warning must name
// the path and also give the reason, here the text for insufficient permission.
TEST_F(SaveSettingsDialog, AFolderThatCannotTakeFilesWarnsWithTheReason) {
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::ConfigFilePath(), "SaveParam", "SavePath", folder.path()));
    CSaveSetDlg dialog;
    dialog.show();
    // Not even root makes a file here.
    Control<QLineEdit>(dialog, 1200)->setText("/sys");
    Control<QPushButton>(dialog, 1)->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.warned.size(), 1u);
    EXPECT_NE(prompt.warned[0].find("/sys"), std::string::npos) << prompt.warned[0];
    EXPECT_NE(prompt.warned[0].find("权限不足"), std::string::npos) << prompt.warned[0];
    EXPECT_EQ(Stored().SavePath, folder.path()) << "nothing written";
}

// SetUp removed the settings file, so its absence at the end shows that neither opening the
// dialog, ticking the box nor Cancel wrote anything.
TEST_F(SaveSettingsDialog, CancelWritesNothing) {
    CSaveSetDlg dialog;
    Control<QCheckBox>(dialog, 1197)->setChecked(true);
    Control<QPushButton>(dialog, 2)->click();
    EXPECT_FALSE(std::filesystem::exists(app_settings::ConfigFilePath()));
}

class AboutBox : public QtTest {};

TEST_F(AboutBox, CaptionVersionLineAndIcon) {
    CAboutDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "关于 QVX");
    EXPECT_EQ(Control<QLabel>(dialog, 1055)->text(), QString::fromStdString("QVX " + GetVersionText()));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    // The icon label is named by a word and not by a number, so Control() cannot find it.
    auto* icon = dialog.findChild<QLabel*>("icon");
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(32, 32));
    EXPECT_NE(shown.pixelColor(16, 4).alpha(), 0) << "the program's icon is drawn there";
    SaveArtifact(dialog, "about_box.png");
}

// With the language set to Chinese the caption takes the program title from MainTitle_cn. Both
// entries are written before the dialog is built.
TEST_F(AboutBox, TitleFromLanguageIni) {
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language", "Chinese"));
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::LanguageFilePath(), "AppSet", "MainTitle_cn", "数据管理"));
    CAboutDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "关于 数据管理");
}

// The defaults, one busy port in single-device mode, are the combination in which closing a live
// frame asks. The frame receives callbacks that read these members when called, so a test can
// change them after the frame exists.
class ChildFrameClose : public QtTest {
protected:
    text_test::RecordingPrompt prompt;
    QMdiArea area;
    int busy = 1;
    bool multi = false;
    std::vector<std::string> events;

    // A live frame gets a link whose two questions both answer true and whose two actions are only
    // logged, so a test can compare both the calls and their order. Without the link the frame
    // behaves as one of a history file.
    CChildFrame* Make(bool live) {
        auto* child = new CChildFrame([this] { return multi; }, [this] { return busy; });
        if (live) {
            child->SetLiveDocumentLink({[] { return true; }, [] { return true; },
                                        [this] { events.push_back("forget"); },
                                        [this](int kind) { events.push_back("stop " + std::to_string(kind)); }});
        }
        area.addSubWindow(child);
        child->show();
        return child;
    }
};

TEST_F(ChildFrameClose, HistoryFrameClosesWithoutAQuestion) {
    CChildFrame* child = Make(false);
    EXPECT_TRUE(child->close());
    EXPECT_TRUE(prompt.asked.empty());
}

// The two answers serve the two close() calls in turn. Cancel refuses the close and runs no
// action; No lets it through, first forgetting the live document and then stopping with kind 0.
TEST_F(ChildFrameClose, LiveSingleDeviceFrameAsksCancelKeepsNoStops) {
    CChildFrame* child = Make(true);
    prompt.answers = {app_text::PromptAnswer::Cancel, app_text::PromptAnswer::No};
    EXPECT_FALSE(child->close());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(child->close());
    EXPECT_EQ(events, (std::vector<std::string>{"forget", "stop 0"}));
}

// The port is still busy here, so it is the mode and not idleness that suppresses the question. No
// stop is logged either: the document is forgotten and acquisition is left alone.
TEST_F(ChildFrameClose, LiveFrameInMultiDeviceModeOnlyForgets) {
    multi = true;
    CChildFrame* child = Make(true);
    EXPECT_TRUE(child->close());
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(events, std::vector<std::string>{"forget"});
}

}  // namespace
}  // namespace frame_test
