// The views' dialogs offscreen: OK writes, Cancel changes nothing, a refused
// OK keeps the dialog open and writes nothing. Every dialog is kept as a
// picture among the test artifacts, and its texts must fit their controls.
#include <dlfcn.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart_fixture.h"
#include "controls/clr_btn.h"
#include "fake_label_analyzer.h"
#include "language_exports.h"
#include "settings/config_settings.h"
#include "settings/settings_files.h"
#include "settings/view_defaults.h"
#include "text/common_texts.h"
#include "views/dialogs/circle_graph_page.h"
#include "views/dialogs/data_filter_dialog.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/hide_dialog.h"
#include "views/dialogs/label_dialogs.h"
#include "views/dialogs/range_dialog.h"
#include "views/dialogs/search_dialog.h"
#include "views/dialogs/view_all_param_dialog.h"
#include "views/dialogs/view_defaults_dialog.h"
#include "views/model/view_texts.h"

namespace views_dialogs_test {
namespace {

using namespace views::dialogs;
using app_controls::CClrBtn;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one
// compare equal.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Controls are found by object name, the control number written in decimal. A missing control, or
// one of another type, records a failure and returns null, and the test runs on.
template <typename W>
W* Find(QWidget& dialog, int control) {
    W* widget = dialog.findChild<W*>(QString::number(control));
    EXPECT_NE(widget, nullptr) << "control " << control;
    return widget;
}

// Goes through a real mouse event, so the button's own signals fire and whatever the dialog
// connected to them runs.
void Click(QWidget& dialog, int control) {
    if (auto* button = Find<QAbstractButton>(dialog, control)) QTest::mouseClick(button, Qt::LeftButton);
}

// setText emits neither textEdited nor editingFinished, so the end of the edit is signalled by
// hand. Handlers of textEdited do not run on this path; a test that needs them sends key clicks
// instead.
void Type(QWidget& dialog, int control, const QString& text) {
    QLineEdit* edit = Find<QLineEdit>(dialog, control);
    if (!edit) return;
    edit->setFocus();
    edit->setText(text);
    emit edit->editingFinished();
}

// Collects the messages the dialogs report, so a test can check how many there were and what they
// said.
class DialogWidget : public views_test::ChartTest {
protected:
    // The text tables must be registered before a test builds its dialog, since titles and labels
    // are looked up during construction. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        ChartTest::SetUp();
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(ViewDialogTexts()));
        SetDialogMessageHook([this](const std::string& text, const std::string&) { messages.push_back(text); });
        // The settings files are the process's: each test starts without the display defaults.
        std::filesystem::remove_all(app_settings::ViewDefFilePath());
    }
    // The hook's lambda holds this fixture's address, and GoogleTest destroys the fixture after
    // each test, so the hook is replaced before that happens.
    void TearDown() override { SetDialogMessageHook({}); }

    // Shows the dialog, keeps its picture and checks that every text fits.
    void Look(QWidget& dialog, const std::string& name) {
        dialog.show();
        // Layouts settle the final control sizes when the window is shown, so the picture and the
        // width checks wait for it. A failed ASSERT leaves this helper only, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        views_test::KeepPicture(dialog.grab().toImage(), name);
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_GE(label->width(), label->sizeHint().width()) << name << ": " << label->text().toStdString();
        // The size hint is the width the control asks for with its current text and font; a
        // narrower button would cut its text. Check boxes and radio buttons are covered too, being
        // abstract buttons.
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_GE(button->width(), button->sizeHint().width()) << name << ": " << button->text().toStdString();
    }

    std::vector<std::string> messages;
};

// One dialog saves edits and is destroyed, then the file is loaded back; a second dialog changes
// its fields and is cancelled, and the file must keep the same bytes.
TEST_F(DialogWidget, ViewDefaultsOkSavesAndCancelAfterRestoreSavesNothing) {
    {
        CDefaultViewDlg dialog;
        Look(dialog, "view_defaults");
        Type(dialog, 1008, "40");
        Find<CClrBtn>(dialog, 1020)->SetColour(0x00AA55);  // line 1's colour
        // Index 3 is read back below as MainScaleDot 3, the number of decimals that turns the
        // typed 12.3456 into 12.346.
        Find<QComboBox>(dialog, 1109)->setCurrentIndex(3);
        Find<QComboBox>(dialog, 1032)->setCurrentIndex(kScaleValue);
        Type(dialog, 1028, "12.3456");
        Click(dialog, app_text::IDOK_BUTTON);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Loaded afresh through the settings code, so the checks see what reached the file and not
    // what the dialog held.
    _tagViewDef saved{};
    LoadViewDefaults(&saved);
    EXPECT_EQ(saved.XGridsTime, 40);
    EXPECT_EQ(saved.AuxLine[0].Clr, 0x00AA55);
    EXPECT_EQ(saved.MainScaleType, kScaleValue);
    EXPECT_EQ(saved.MainScaleDot, 3);
    // The tolerance is far smaller than the 0.0004 between 12.346 and 12.3456, so an unrounded
    // value would fail while floating-point error passes.
    EXPECT_NEAR(saved.MainScaleLo, 12.346, 1e-5);  // written with its 3 decimals

    const std::string before = ReadFile(app_settings::ViewDefFilePath());
    CDefaultViewDlg dialog;
    dialog.show();
    // Control 1022 puts the defaults back into the fields only: the edit goes from the saved 40 to
    // 80, while the file still holds 40.
    Click(dialog, 1022);
    EXPECT_EQ(Find<QLineEdit>(dialog, 1008)->text(), "80");
    Click(dialog, app_text::IDCANCEL_BUTTON);
    EXPECT_EQ(ReadFile(app_settings::ViewDefFilePath()), before);
}

// Two ways to refuse OK: first a value out of range, which must create no file, then a valid value
// whose file cannot be written.
TEST_F(DialogWidget, ViewDefaultsRefusedOkWritesNothingAndStaysOpen) {
    // The program folder is the process's: an earlier test may have saved.
    std::filesystem::remove_all(app_settings::ViewDefFilePath());
    CDefaultViewDlg dialog;
    dialog.show();
    Type(dialog, 1081, "9");  // bar rows 1 .. 6
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(app_settings::ViewDefFilePath()));

    // A settings file that cannot be written is said, and the dialog stays.
    Type(dialog, 1081, "3");
    // A directory standing at the file's path makes the write fail with EISDIR, the error number
    // the expected message is built from.
    std::filesystem::create_directories(app_settings::ViewDefFilePath());
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_TRUE(dialog.isVisible());
    // ASSERT, because the next line reads messages[1], which exists only if the second refusal was
    // reported.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], app_settings::SettingsNotWrittenText({app_settings::ViewDefFilePath(), EISDIR}));
    // Removes the directory again, so that the settings file can be created at this path later in
    // the same process.
    std::filesystem::remove_all(app_settings::ViewDefFilePath());
}

TEST_F(DialogWidget, ViewAllParamClampsWhileTypingAndOkWritesTheSixKeys) {
    {
        CViewAllParamDlg dialog;
        Look(dialog, "view_all_param");
        EXPECT_EQ(Find<QLineEdit>(dialog, 1132)->text(), "6");
        EXPECT_EQ(Find<CClrBtn>(dialog, 1013)->Colour(), 255);
        // Real key clicks are needed here: they emit textEdited, the signal that the clamping
        // listens to, which setText does not.
        QLineEdit* rows = Find<QLineEdit>(dialog, 1132);
        rows->selectAll();
        QTest::keyClicks(rows, "35");  // "3", then "35" held at 20
        EXPECT_EQ(rows->text(), "20");
        QLineEdit* columns = Find<QLineEdit>(dialog, 1133);
        columns->selectAll();
        // 0 lies below the range, so the edit shows the lowest count, 1, as soon as the key is
        // pressed.
        QTest::keyClicks(columns, "0");
        EXPECT_EQ(columns->text(), "1");
        Find<CClrBtn>(dialog, 1011)->SetColour(0x00FF00);
        Find<CClrBtn>(dialog, 1010)->SetColour(0x102030);
        Click(dialog, app_text::IDOK_BUTTON);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const std::string ini = ReadFile(app_settings::ConfigFilePath());
    // Colours are written in decimal: 0x00FF00 is 65280 and 0x102030 is 1056816. The two alarm
    // colours were not touched, so they must come back with the values the dialog loaded, 16777215
    // and 255.
    for (const char* line :
         {"NumH=20", "NumV=1", "ValClr=65280", "ValAlmClr=16777215", "BKClr=1056816", "BKAlmClr=255"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;

    // Cancel writes nothing; an empty count keeps the dialog open and unsaved.
    CViewAllParamDlg dialog;
    dialog.show();
    // A new dialog loads what the first one saved, hence 20 rows.
    EXPECT_EQ(Find<QLineEdit>(dialog, 1132)->text(), "20");
    // Clamping leaves an empty text alone, since it is no number yet, so only the check made at OK
    // can refuse it.
    Find<QLineEdit>(dialog, 1133)->clear();
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "请输入 1 到 20 之间的整数。");
    Click(dialog, app_text::IDCANCEL_BUTTON);
    EXPECT_EQ(ReadFile(app_settings::ConfigFilePath()), ini);
}

// A step of 0 given to the constructor is shown as 1. The refusal comes when the edit ends,
// without OK being pressed, and the last good step stays in force: 1 after the typed 0, then 25.
TEST_F(DialogWidget, DataFilterShowsAtLeastOneAndRefusesZero) {
    CDataFilterDlg dialog(0);
    Look(dialog, "data_filter");
    EXPECT_EQ(Find<QLineEdit>(dialog, 1099)->text(), "1");
    Type(dialog, 1099, "0");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], DialogString(kTextFilterStep));
    EXPECT_EQ(dialog.Step(), 1);
    Type(dialog, 1099, "25");
    EXPECT_EQ(dialog.Step(), 25);
}

TEST_F(DialogWidget, HideChannelsOkWritesStatesCancelKeepsThem) {
    auto data = OpenThreeChannels();
    {
        CHideDlg dialog(*data, 0);
        Look(dialog, "hide_channels");
        auto* list = Find<QTableWidget>(dialog, 1038);
        // The list holds a row for all three channels, hidden ones included, or a hidden channel
        // could not be brought back.
        ASSERT_EQ(list->rowCount(), 3);
        Click(dialog, 1130);
        Click(dialog, app_text::IDCANCEL_BUTTON);
    }
    EXPECT_EQ(data->Config()->Chnl[0].State, kChannelShown);
    CHideDlg dialog(*data, 0);
    dialog.show();
    Click(dialog, 1129);
    Click(dialog, app_text::IDOK_BUTTON);
    // The same three channels offer only two shown ones in the find dialog's test, so at least one
    // state has to change here.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data->Config()->Chnl[i].State, kChannelShown);
}

TEST_F(DialogWidget, TimeRangeKeepsTheDialogOpenUntilTheRangeHolds) {
    // The last two arguments are the start and end first shown. They are swapped here, so the
    // start lies after the end.
    CRangeDlg dialog(views_test::kFirst, views_test::kLast, views_test::kLast, views_test::kFirst);
    Look(dialog, "time_range");
    Click(dialog, app_text::IDOK_BUTTON);  // start after end
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], DialogString(kTextStartAfterEnd));
    // These two buttons set the start to the first record and the end to the last. A range that
    // touches both limits is accepted.
    Click(dialog, 1018);
    Click(dialog, 1019);
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.Start(), views_test::kFirst);
    EXPECT_EQ(dialog.End(), views_test::kLast);
}

TEST_F(DialogWidget, FindWritesTheRecordAtEveryPress) {
    auto data = OpenThreeChannels();
    acquisition::SearchRecord record;
    int searches = 0;
    // Stands in for the search and leaves a hit position in the record. The record and the counter
    // are captured by reference, so they are declared before the dialog and outlive it.
    CSearchDlg dialog(*data, record, [&] {
        ++searches;
        record.position = 1234;
    });
    Look(dialog, "find");
    EXPECT_EQ(Find<QComboBox>(dialog, 1114)->count(), 3);  // all channels and the two shown
    Type(dialog, 1112, "80");
    // Entry 0 means all channels, so index 2 is the second shown channel, which the record takes
    // as channel 1.
    Find<QComboBox>(dialog, 1114)->setCurrentIndex(2);
    Click(dialog, 1111);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(record.value, 80.0f);
    EXPECT_EQ(record.channel, 1);
    Click(dialog, 1111);
    EXPECT_EQ(record.position, 1234u);  // continued from the hit
    // The direction is chosen between presses, and the record is checked after the next press of
    // 1111, the third search.
    Click(dialog, 1119);
    Click(dialog, 1111);
    EXPECT_EQ(record.direction, 1);
    EXPECT_EQ(searches, 3);
}

// Deletions stay inside the dialog until OK, so after Cancel the table was empty but the analyzer
// still has its three labels.
TEST_F(DialogWidget, LabelManagerCancelUndoesDeletionsAndARefusedDeleteIsSaid) {
    FakeLabelAnalyzer analyzer;
    FillLabels(analyzer, {"启动", "停机", "检修"});
    {
        CManLabDlg dialog(&analyzer);
        Look(dialog, "label_manager");
        Click(dialog, 1036);
        EXPECT_EQ(Find<QTableWidget>(dialog, 1038)->rowCount(), 0);
        Click(dialog, app_text::IDCANCEL_BUTTON);
    }
    EXPECT_EQ(analyzer.labels.size(), 3u);

    // The first delete succeeds and the second is refused: one message, an open dialog, and a
    // table showing the two labels that remain.
    analyzer.refuseDeleteAfter = 1;
    CManLabDlg dialog(&analyzer);
    dialog.show();
    Find<QComboBox>(dialog, 1117)->setCurrentIndex(1);
    Click(dialog, 1036);
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Find<QTableWidget>(dialog, 1038)->rowCount(), 2);
    // -1 turns refusing off. The fake's call counter keeps running, but it is compared only when
    // the limit is 0 or more.
    analyzer.refuseDeleteAfter = -1;
    Click(dialog, 1036);
    Click(dialog, app_text::IDOK_BUTTON);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(analyzer.labels.empty());
    // The choice made in 1117 is read back from the stored label settings after the dialog closed.
    _tagLabelParam param{};
    LoadLabelParam(&param);
    EXPECT_EQ(param.TimeType, 1);
}

// One time goes in, comes out as a separate date and time of day, and AddTimeLabel must join the
// two to the same second.
TEST_F(DialogWidget, AddLabelTakesTextAndTime) {
    CAddLabelDlg dialog("Label", views_test::kFirst + 3600);
    Look(dialog, "add_label");
    EXPECT_EQ(dialog.Text(), "Label");
    FakeLabelAnalyzer analyzer;
    ASSERT_TRUE(AddTimeLabel(analyzer, dialog.Text(), dialog.Date(), dialog.TimeOfDay()));
    EXPECT_EQ(analyzer.labels[0].time, views_test::kFirst + 3600);
}

TEST_F(DialogWidget, CirclePageEditsTheCopyOnly) {
    auto data = OpenThreeChannels();
    // Taken before the page exists, as the reference for the last check: edits may reach the copy
    // but not the open data's configuration.
    const _tagCircleDef original = ReadCircleDef(*data->Config());
    _tagDevConfig copy = *data->Config();
    _tagCircleDef def = ReadCircleDef(copy);
    def.CircleType = kCircleSeveralChannels;
    def.ScaleType = kCircleValue;
    def.Lo = 10;
    def.Hi = 20;
    WriteCircleDef(copy, def);
    CCircleGraphDlg page(copy, *data);
    page.resize(480, 380);
    Look(page, "circle_page");
    EXPECT_EQ(Find<QLineEdit>(page, 1024)->text(), "10.000");
    // Going to percent and back resets the limits, so the upper one reads 100.000 and not the 20
    // set above.
    Find<QComboBox>(page, 1128)->setCurrentIndex(kCirclePercent);
    Find<QComboBox>(page, 1128)->setCurrentIndex(kCircleValue);
    EXPECT_EQ(Find<QLineEdit>(page, 1025)->text(), "100.000");
    // A box ticked by hand stays ticked when the scale changes afterwards.
    auto* list = Find<QTableWidget>(page, 1129);
    list->item(1, 0)->setCheckState(Qt::Checked);
    Find<QComboBox>(page, 1128)->setCurrentIndex(kCirclePercent);
    EXPECT_EQ(list->item(1, 0)->checkState(), Qt::Checked);
    // The item's user data holds the channel's index, so the check does not assume that row 1 is
    // channel 1.
    EXPECT_EQ(page.Settings().Chnl[list->item(1, 0)->data(Qt::UserRole).toInt()], 1);
    Find<QComboBox>(page, 1128)->setCurrentIndex(kCircleValue);
    Click(page, 1205);
    const _tagCircleDef taken = page.Settings();
    EXPECT_EQ(taken.Chnl[0], 1);
    EXPECT_EQ(taken.Hi, 100);
    const _tagCircleDef held = ReadCircleDef(*data->Config());
    // Comparing the whole structure catches a change in any field, not just in those edited above.
    EXPECT_EQ(std::memcmp(&held, &original, sizeof held), 0);
}

// Every dialog in Traditional Chinese, through the language library the build
// makes from the program's tables: its texts must fit as the Simplified ones do.
TEST_F(DialogWidget, TraditionalTextsFit) {
    // RTLD_NOW resolves the library's symbols at load, so an unresolved one fails here and not in
    // the middle of a dialog.
    void* library = dlopen(TAVERIC_BIN_DIR "/Language/Hantlang.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym returns an untyped pointer; its type is taken from the declared GetResourceTable, so
    // the signature stays in one place.
    auto table = reinterpret_cast<decltype(&GetResourceTable)>(dlsym(library, kTavericResourceTableExport));
    ASSERT_NE(table, nullptr);
    app_text::UseLanguageResourceTable(table);
    // Confirms that the library's table is in use; otherwise the widths below would be measured on
    // Simplified texts.
    EXPECT_EQ(DialogLabel(kDialogViewDefaults, 0), "默認顯示設置");
    {
        auto data = OpenThreeChannels();
        FakeLabelAnalyzer analyzer;
        FillLabels(analyzer, {"启动"});
        _tagDevConfig copy = *data->Config();
        acquisition::SearchRecord record;
        CDefaultViewDlg defaults;
        Look(defaults, "view_defaults_hant");
        CDataFilterDlg filter(5);
        Look(filter, "data_filter_hant");
        CHideDlg hide(*data, 1);
        Look(hide, "hide_channels_hant");
        CRangeDlg range(views_test::kFirst, views_test::kLast, views_test::kFirst, views_test::kLast);
        Look(range, "time_range_hant");
        // An empty search callback is enough, since this dialog is only shown and its find button
        // is never pressed.
        CSearchDlg find(*data, record, {});
        Look(find, "find_hant");
        CAddLabelDlg add("Label", views_test::kFirst);
        Look(add, "add_label_hant");
        CManLabDlg manager(&analyzer);
        Look(manager, "label_manager_hant");
        CViewAllParamDlg viewAll;
        Look(viewAll, "view_all_param_hant");
        CCircleGraphDlg circle(copy, *data);
        circle.resize(480, 380);
        Look(circle, "circle_page_hant");
    }
    // The block above has destroyed the dialogs by now. The table function lives in the library,
    // so it must be dropped before dlclose unmaps its code.
    app_text::UseLanguageResourceTable(nullptr);
    dlclose(library);
}

}  // namespace
}  // namespace views_dialogs_test
