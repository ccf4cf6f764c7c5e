// The splice dialog offscreen over a generated folder: the list shows the
// chain, the buttons follow the steps, a save runs on the worker and puts the
// file in place, and a refused target is told and leaves nothing.
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "family_bench.h"
#include "history_folder_test.h"
#include "qt_test.h"
#include "tools/save_range/save_range_texts.h"
#include "tools/splice/link_file_dialog.h"
#include "tools/splice/splice_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"

namespace splice {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own with file C open, and the texts of the dialog's messages
// are gathered in `messages`.
class SpliceDialog : public tools_testing::HistoryFolderSuite<testing_support::QtTest<>> {
protected:
    static void SetUpTestSuite() {
        // This function hides the base suite's, so the base set-up has to be called by hand. The
        // text tables are registered once for the suite, before a dialog looks up its captions.
        HistoryFolderSuite::SetUpTestSuite();
        ASSERT_TRUE(app_text::RegisterTextTable(SpliceTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(save_range::SaveRangeTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::dialogs::ViewDialogTexts()));
    }

    void SetUp() override {
        // The test's name is the folder's name, so files saved by one test do not show up in
        // another's list.
        folder = plotparse_test::DataPath(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The start is a whole minute: 1'700'000'040 / 60 = 28'333'334.
        ASSERT_TRUE(tools_testing::WriteFolder(*pattern, folder,
                                               tools_testing::StandardFolder(1'700'000'040, pattern->Extension())));
        data = families->NewManager();
        ASSERT_TRUE(data->OpenFile(folder + "/C." + pattern->Extension()));
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
    }
    // The hook captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { views::dialogs::SetDialogMessageHook(nullptr); }

    static SpliceSession::ManagerFactory Managers() {
        return [] { return families->NewManager(); };
    }
    QPushButton* Button(QWidget& dialog, int control) {
        // Controls are found by their number as object name; the result is null if there is none.
        return dialog.findChild<QPushButton*>(QString::number(control));
    }

    std::string folder;
    std::shared_ptr<acquisition::CDataManager> data;
    std::vector<std::string> messages;
};

// Follows the whole path from the list through the splice to a file that a fresh manager can open.
TEST_F(SpliceDialog, SplicingAllAndSavingWritesTheFile) {
    std::string opened;
    CLinkFileDlg dialog(
        data, [&](const std::string& path) { opened = path; }, Managers());
    auto* list = dialog.findChild<QTableWidget*>(QString::number(kControlList));
    ASSERT_NE(list, nullptr);
    // Files A, B, C, D and F. The open file C stands in row 2, with two files before it.
    ASSERT_EQ(list->rowCount(), 5);
    EXPECT_EQ(list->item(2, 0)->text().toStdString(), SpliceString(kTextBase));
    EXPECT_EQ(list->item(2, 1)->text().toStdString(), "C." + pattern->Extension());
    // With nothing spliced to the open file there is nothing to save.
    EXPECT_FALSE(Button(dialog, kControlSave)->isEnabled());
    Button(dialog, kControlSpliceAll)->click();
    // After splicing all, no earlier file is left to add.
    EXPECT_FALSE(Button(dialog, kControlSplicePrevious)->isEnabled());
    EXPECT_TRUE(Button(dialog, kControlSave)->isEnabled());
    EXPECT_EQ(list->item(0, 0)->text().toStdString(), SpliceString(kTextSpliced));

    const std::string target = folder + "/joined." + pattern->Extension();
    ASSERT_TRUE(dialog.SaveTo(target));
    EXPECT_TRUE(messages.empty());
    auto joined = families->NewManager();
    ASSERT_TRUE(joined->OpenFile(target));
    // The joined file starts where the earliest file does, not where C does.
    EXPECT_EQ(joined->Config()->FirstTime, 1'700'000'040u);
}

// Saving over the open file must be refused before anything is written, which the unchanged write
// time shows. One step is spliced first so that there is something to save.
TEST_F(SpliceDialog, TheOpenFileIsRefusedAsTarget) {
    CLinkFileDlg dialog(data, nullptr, Managers());
    Button(dialog, kControlSpliceNext)->click();
    const auto before = fs::last_write_time(folder + "/C." + pattern->Extension());
    EXPECT_FALSE(dialog.SaveTo(folder + "/C." + pattern->Extension()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], SpliceString(kTextRefusedTarget));
    EXPECT_EQ(fs::last_write_time(folder + "/C." + pattern->Extension()), before);
    // This path is no file of the splice, so it gets past the refusal and fails at the writing,
    // with exactly one more message.
    EXPECT_FALSE(dialog.SaveTo(folder + "/missing/joined." + pattern->Extension()));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], SpliceString(kTextWriteFailed));
}

}  // namespace
}  // namespace splice
