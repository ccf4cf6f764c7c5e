// The program started offscreen with Language.ini naming Hantlang: its menus,
// toolbar, panes and dialogs show the Traditional texts, its text hooks are
// Hantlang's, and screenshots of each window are kept as test artifacts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <map>

#include "devices/monitor/monitor_dialog.h"
#include "devices/upload/device_tool_texts.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "qt_test.h"
#include "recording_prompt.h"
#include "settings/print_settings.h"
#include "settings/settings_files.h"
#include "settings/soft_info.h"
#include "shell/frame/about_dialog.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/save_settings_dialog.h"
#include "shell/frame/taveric_app.h"
#include "temp_folder.h"
#include "text/command_ids.h"
#include "text/resource_texts.h"
#include "text/text_hooks.h"
#include "tools/export/excel_dlg.h"
#include "views/print/print_style_pages.h"

namespace hantlang_test {
namespace {

namespace fs = std::filesystem;

// Starts the whole program anew for each test, since gtest builds a fresh fixture every time. A
// failed assertion in SetUp skips the test body, so the tests may use `frame` without checking it
// again.
class HantlangProgram : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        // Qt expects the runtime folder to be open to its owner alone (0700) and warns otherwise;
        // `replace` drops whatever group and other bits the folder was created with.
        fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        // The library and the setting that names it go in before Start, because the windows are
        // already built when the tests read their texts.
        testing_support::InstallLibrary(TAVERIC_BIN_DIR "/Language/Hantlang.so",
                                        platform::ProgramFolder() + "Language/Hantlang.so");
        ASSERT_TRUE(
            platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language", "Hantlang"));
        WriteMultiMode(1);  // the device list shows as well
        // On failure the recorded warnings are printed, as no message box is there to show why the
        // start was refused.
        ASSERT_EQ(app.Start({}), frame::StartResult::Running) << testing::PrintToString(prompt.warned);
        frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(testing_support::WaitFor([&] { return frame->isVisible(); }));
    }

    // Renders the widget itself, not the screen, so it works offscreen. The suffix of `name`
    // selects the image format, and a failed save fails the test without ending it.
    static void Keep(QWidget& window, const std::string& name) {
        const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
        fs::create_directories(artifacts);
        EXPECT_TRUE(window.grab().save(QString::fromStdString(artifacts + "/" + name)));
    }

    // Members are destroyed in reverse order: the program goes first, while the prompt and the
    // runtime folder it was started with still exist.
    testing_support::TempFolder runtime{"hantlang-runtime"};
    text_test::RecordingPrompt prompt;  // no test waits for a person
    ::frame::CTavericApp app;
    ::frame::CMainFrame* frame = nullptr;
};

// A menu's entries as the user reads them, without separators.
std::vector<QString> Entries(QMenu* menu) {
    std::vector<QString> entries;
    for (QAction* action : menu->actions()) {
        // An action's visibility is its own flag, so this also works on a menu that is not open.
        if (action->isVisible() && !action->isSeparator()) entries.push_back(action->text());
    }
    return entries;
}

TEST_F(HantlangProgram, MenusToolbarAndPanesShowTraditionalTexts) {
    std::vector<QString> titles;
    for (QAction* action : frame->menuBar()->actions()) titles.push_back(action->text());
    EXPECT_EQ(titles, (std::vector<QString>{"文件(&F)", "實時(&R)", "設置(&S)", "查看(&V)", "幫助(&H)"}));
    // Keyed by title and looked up with at(): a title not listed here throws, which gtest reports
    // as a failure.
    const std::map<QString, std::vector<QString>> menus = {
        {"文件(&F)", {"打開(&O)...", "另存為(&A)...", "統計(&S)", "滅菌運算(&H)", "最近的文件", "退出(&X)"}},
        {"實時(&R)", {"實時採集(&R)", "停止實時採集(&S)", "歷史數據上傳(&U)", "總數顯(&A)", "時間同步(&S)"}},
        {"設置(&S)",
         {"通訊設置(&C)", "默認顯示設置(&D)", "保存設置(&S)", "數顯設置(&V)", "打印樣式設置(&S)", "單機模式(&S)",
          "多機模式(&M)"}},
        {"查看(&V)", {"設備列表(&D)"}},
        {"幫助(&H)", {"幫助(&H)", "關於 軟件(&A)..."}},
    };
    int shown = 0;
    for (QAction* title : frame->menuBar()->actions()) {
        QMenu* menu = title->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entries(menu), menus.at(title->text())) << title->text().toStdString();
        // Each command's text is the one Hantlang gives for its id.
        for (QAction* action : menu->actions()) {
            // An action without a numeric id gives 0 and has no text to look up, so it is passed
            // over.
            const int id = action->data().toInt();
            if (id == 0 || !action->isVisible()) continue;
            // A menu text may carry its shortcut behind a tab: "X\tCtrl+O" is compared as "X".
            EXPECT_EQ(action->text(), QString::fromStdString(app_text::MenuText(id)).section('\t', 0, 0)) << id;
        }
        // Opens the menu under its title: x is the title's left edge, y the height of the menu
        // bar. popup() returns at once, unlike exec(), so the loop can wait, take the picture and
        // hide the menu.
        menu->popup(frame->mapToGlobal(QPoint(title->isVisible() ? frame->menuBar()->actionGeometry(title).left() : 0,
                                              frame->menuBar()->height())));
        ASSERT_TRUE(testing_support::WaitFor([&] { return menu->isVisible(); }));
        Keep(*menu, "menu_" + std::to_string(++shown) + ".png");
        menu->hide();
    }

    // Widgets are found by object name, here a number kept as text.
    auto* toolBar = frame->findChild<QToolBar*>("128");
    ASSERT_NE(toolBar, nullptr);
    std::vector<QString> buttons;
    for (QAction* action : toolBar->actions()) {
        if (!action->isSeparator()) buttons.push_back(action->text());
    }
    EXPECT_EQ(buttons, (std::vector<QString>{"打開", "搜索", "打印", "匯出", "連接", "保存", "監控", "信息", "查找",
                                             "光標值", "拼接", "關於"}));
    // The index is also the number in the label's name; pane0 is expected to be empty.
    const char* panes[] = {"", "設備名稱:", "通道數目:", "記錄時段:", "記錄間隔:", "總時間:"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frame->statusBar()->findChild<QLabel*>(QString("pane%1").arg(i))->text(), panes[i]) << i;
    }
    auto* dock = frame->findChild<QDockWidget*>("DockPageBar");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), "儀表列表");
    Keep(*frame, "main_window.png");
}

TEST_F(HantlangProgram, DialogsShowTraditionalTexts) {
    frame::CSaveSetDlg save(frame);
    // show() does not block as exec() would, so the test goes on while the dialog is open.
    save.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return save.isVisible(); }));
    EXPECT_EQ(save.windowTitle(), "保存設置");
    EXPECT_EQ(save.findChild<QLabel*>("1199")->text(), "保存目錄");
    EXPECT_EQ(save.findChild<QCheckBox*>("1197")->text(), "定時保存");
    EXPECT_EQ(save.findChild<QPushButton*>("1")->text(), "確定");
    EXPECT_EQ(save.findChild<QPushButton*>("2")->text(), "取消");
    Keep(save, "save_settings.png");

    frame::CAboutDlg about(frame);
    about.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return about.isVisible(); }));
    EXPECT_EQ(about.windowTitle(), "關於 QVX");
    EXPECT_EQ(about.findChild<QPushButton*>("1")->text(), "確定");
    Keep(about, "about.png");

    // The toolkit's own buttons speak Traditional Chinese too.
    QDialogButtonBox standard(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The box is not shown: its standard buttons have their texts as soon as it is built.
    EXPECT_EQ(standard.button(QDialogButtonBox::Cancel)->text(), "取消");
    EXPECT_EQ(standard.button(QDialogButtonBox::Ok)->text(), "確定");
}

// The circle printout's default title is its string in Traditional Chinese,
// and the export dialog says export in one word.
TEST_F(HantlangProgram, PrintTitlesAndTheExportDialogSpeakOneTraditionalLanguage) {
    const std::string title = app_text::LoadString(kCirclePrintTitleString);
    // The literal anchors the checks below, which compare the stored setting, the tab and the edit
    // field with `title` and would agree on a wrong string too.
    EXPECT_EQ(title, "圓圖曲線打印");
    _tagCirclePrintInfoSet circle{};
    LoadCirclePrintInfoSet(&circle);
    // The field holds code page bytes, so it is read back as UTF-8 before the comparison.
    EXPECT_EQ(platform::ReadGbkField(circle.Title, kPrintTextSize), title);

    views::print::CSetPrintInfoDlg style(frame);
    style.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return style.isVisible(); }));
    auto* tabs = style.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Brings the circle page to the front for the screenshot.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->tabText(1).toStdString(), title);
    EXPECT_EQ(style.CirclePage().findChild<QLineEdit*>("1138")->text().toStdString(), title);
    Keep(style, "print_style_circle.png");

    sheet_export::CExcelDlg excel(frame);
    excel.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return excel.isVisible(); }));
    QStringList texts{excel.windowTitle()};
    // Collects the captions of labels and of all kinds of buttons at any depth. They are joined
    // with '|' below so that the end of one and the start of the next cannot form a word together.
    for (const QWidget* control : excel.findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) texts << label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) texts << button->text();
    }
    // Finding the wanted word shows that captions were gathered at all; without it the absence of
    // the other word would prove nothing.
    EXPECT_TRUE(texts.join('|').contains("匯出")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.join('|').contains("導出")) << texts.join('|').toStdString();
    Keep(excel, "excel_export.png");
}

// The file dialogs of the configuration packages and of the monitor's export
// carry titles of their own, in Traditional Chinese, not the toolkit's.
TEST_F(HantlangProgram, PackageAndMonitorFileDialogsHaveTraditionalTitles) {
    std::vector<QString> titles;
    // Notes the title and closes the dialog as cancelled, so no file is chosen.
    const auto answer = [&](QFileDialog& dialog, const std::string& screenshot) {
        titles.push_back(dialog.windowTitle());
        Keep(dialog, screenshot);
        dialog.reject();
    };
    frame->SetPackageDialogHook([&](QFileDialog& dialog) {
        // A native dialog would not be drawn by Qt, and the screenshot would miss it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Runs when the event loop next turns, after the hook has returned. With the dialog as
        // context, the call is dropped should the dialog be destroyed first.
        QTimer::singleShot(0, &dialog, [&] {
            answer(dialog,
                   dialog.acceptMode() == QFileDialog::AcceptSave ? "package_export.png" : "package_import.png");
        });
    });
    // Export comes before import, the order in which the titles are compared at the end.
    frame->Action(app_text::kCmdExportConfig)->trigger();
    frame->Action(app_text::kCmdImportConfig)->trigger();

    devices::CMonitorDlg monitor(frame);
    monitor.show();
    ASSERT_TRUE(testing_support::WaitFor([&] { return monitor.isVisible(); }));
    QTimer poll;
    // The comparison follows the click without waiting, so the dialog has to be answered while
    // click() is still running; the timer does that from within the event loop. Once rejected, the
    // dialog is hidden and is not answered twice. The timer is declared after the monitor and so
    // is destroyed before it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* save = monitor.findChild<QFileDialog*>(QStringLiteral("exportDialog"));
        if (save != nullptr && save->isVisible()) answer(*save, "monitor_export.png");
    });
    poll.start(20);
    monitor.findChild<QPushButton*>(QString::number(devices::IDC_EXPORT))->click();
    EXPECT_EQ(titles, (std::vector<QString>{"匯出配置", "匯入配置", "匯出通訊數據"}));
}

TEST_F(HantlangProgram, InstrumentTextsAndHelpGoThroughHantlang) {
    // The same four bytes with two models: T6BS gets the mapped characters, while K04 in the name
    // leaves them Simplified, which shows that the model reaches the library.
    EXPECT_EQ(app_text::FormatStrDown2Up("\xCE\xC2\xB6\xC8", 4, "T6BS"), "溫度");
    EXPECT_EQ(app_text::FormatStrDown2Up("\xCE\xC2\xB6\xC8", 4, "K04T77x"), "温度");
    // Two characters take four bytes in the code page and one for the zero, so eight are enough.
    char field[8] = {};
    app_text::FormatStrUp2Down("後臺", 0, field, sizeof field, "T6BS");
    EXPECT_EQ(std::string(field), "\xBA\xF3\xCC\xA8");  // 后台
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCT.chm");
    // Neither the start nor the calls above may have raised a message.
    EXPECT_TRUE(prompt.said.empty() && prompt.warned.empty()) << testing::PrintToString(prompt.warned);
}

}  // namespace
}  // namespace hantlang_test
