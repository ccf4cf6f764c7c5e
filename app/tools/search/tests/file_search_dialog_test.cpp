// The search dialog driven offscreen over the folder of real history files:
// its checks, the list a search fills, the folder it remembers and the files
// it opens.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>

#include "qt_test.h"
#include "search_tree.h"
#include "settings/config_settings.h"
#include "step_gate.h"
#include "text/common_texts.h"
#include "tools/search/file_search_dialog.h"
#include "tools/search/search_texts.h"
#include "views/dialogs/dialog_message.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using tools::search::CFileSearchDlg;

class FileSearchDialogTest : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(tools::search::SearchTexts()));
        views::dialogs::SetDialogMessageHook(
            [this](const std::string& text, const std::string& caption) { warnings.push_back(caption + "|" + text); });
        files = std::make_unique<TaggedHistory>();
        tree = std::make_unique<SearchTree>(*files);
        dialog = std::make_unique<CFileSearchDlg>(
            [this](const std::string& path) {
                opened.push_back(path);
                return path.find("link") == std::string::npos;  // the link "does not open"
            },
            files->registry());
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void TearDown() override {
        // A walk held at the gate would keep the dialog's end waiting for it.
        walkSteps.Open();
        views::dialogs::SetDialogMessageHook({});
    }

    template <class W>
    W* Control(const char* id) {
        W* control = dialog->findChild<W*>(id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // Starts a search; the walk runs on while the window thread serves events.
    void StartSearch(const QString& text, const QString& folder) {
        Control<QLineEdit>("1110")->setText(text);
        Control<QLineEdit>("1111")->setText(folder);
        QTest::mouseClick(Control<QToolButton>("1113"), Qt::LeftButton);
    }
    // A search to its end.
    void Search(const QString& text, const QString& folder) {
        StartSearch(text, folder);
        ASSERT_TRUE(testing_support::WaitFor([this] { return !dialog->Searching(); }));
    }
    QTableWidget& List() { return *Control<QTableWidget>("1173"); }
    QString Cell(int row, int column) { return List().item(row, column)->text(); }

    std::unique_ptr<TaggedHistory> files;
    std::unique_ptr<SearchTree> tree;
    // Outlives the dialog, whose walk may wait at it.
    testing_support::StepGate walkSteps;
    std::unique_ptr<CFileSearchDlg> dialog;
    std::vector<std::string> warnings;
    std::vector<std::string> opened;
};

TEST_F(FileSearchDialogTest, ShowsItsControlsWithTheStoredFolder) {
    EXPECT_EQ(dialog->windowTitle(), "搜索");
    EXPECT_EQ(Control<QComboBox>("1109")->currentText(), "文件标记");
    EXPECT_EQ(Control<QLineEdit>("1111")->text().toStdString(), GetSearchPath());
    EXPECT_TRUE(std::filesystem::is_directory(GetSearchPath())) << "the default folder exists";
    ASSERT_EQ(List().columnCount(), 4);
    QStringList headers;
    for (int column = 0; column < 4; ++column) headers << List().horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{"文件", "开始时间", "结束时间", "文件标记"}));
    EXPECT_EQ(List().columnWidth(0), 180);
}

TEST_F(FileSearchDialogTest, RefusesAnEmptyTextAndAMissingFolder) {
    Search("", QString::fromStdString(tree->root()));
    Search("区", QString::fromStdString(tree->root() + "/nowhere"));
    Search("区", QString::fromStdString(tree->Path("notes.txt")));
    EXPECT_EQ(warnings, (std::vector<std::string>{"提示|请输入搜索内容！", "提示|文件路径不存在，请检查并重新输入！",
                                                  "提示|文件路径不存在，请检查并重新输入！"}));
    EXPECT_EQ(List().rowCount(), 0);
}

TEST_F(FileSearchDialogTest, ListsTheFoundFilesAndOpensTheSelectedOnes) {
    Search("区", QString::fromStdString(tree->root() + "/"));
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(List().rowCount(), 3);
    EXPECT_EQ(Cell(0, 0).toStdString(), tree->Path("a.VGY"));
    EXPECT_EQ(Cell(0, 3), "位置:A区  ");
    EXPECT_EQ(Cell(2, 0).toStdString(), tree->Path("sub/b.vgy"));
    EXPECT_FALSE(Cell(0, 1).isEmpty());
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    dialog->grab().save(QString::fromStdString(artifacts + "/file_search.png"));
    // The searched tree stays beside the picture, to be searched by hand.
    const fs::path kept = fs::path(artifacts) / "history-files";
    fs::remove_all(kept);
    fs::copy(tree->root(), kept, fs::copy_options::recursive | fs::copy_options::copy_symlinks);

    // Nothing selected: nothing opens and the dialog stays.
    QTest::mouseClick(Control<QPushButton>("1102"), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(dialog->isVisible());

    // A link that does not open is not counted; the others are, and remembered.
    List().selectRow(0);
    List().selectionModel()->select(List().model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    List().selectionModel()->select(List().model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(Control<QPushButton>("1102"), Qt::LeftButton);
    EXPECT_EQ(opened, (std::vector<std::string>{tree->Path("a.VGY"), tree->Path("link.VGY"), tree->Path("sub/b.vgy")}));
    EXPECT_EQ(GetLastDir(), tree->Path("sub/b.vgy"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FileSearchDialogTest, AFolderChosenWithTheButtonIsStoredAtOnce) {
    dialog->SetFolderPicker([this](QWidget*) { return tree->Path("sub"); });
    QTest::mouseClick(Control<QPushButton>("1112"), Qt::LeftButton);
    EXPECT_EQ(Control<QLineEdit>("1111")->text().toStdString(), tree->Path("sub"));
    EXPECT_EQ(GetSearchPath(), tree->Path("sub"));
    dialog->SetFolderPicker([](QWidget*) { return std::string(); });
    QTest::mouseClick(Control<QPushButton>("1112"), Qt::LeftButton);
    EXPECT_EQ(GetSearchPath(), tree->Path("sub")) << "no choice changes nothing";
    // A folder typed into the edit is not stored.
    Search("区", QString::fromStdString(tree->root()));
    EXPECT_EQ(GetSearchPath(), tree->Path("sub"));
}

// A long walk runs beside the window thread: the click returns at once, the
// files appear as they are found under a progress window, and its cancel
// button stops the walk, the files found until then staying listed. The walk
// takes its steps only as the test lets it, so the cancel comes while it goes
// on however fast the machine is.
TEST_F(FileSearchDialogTest, ALongSearchShowsItsProgressAndStopsOnCancel) {
    constexpr int kFolders = 400;
    constexpr int kFilesPerFolder = 5;
    const fs::path many = fs::path(tree->root()) / "many";
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = many / ("f" + std::to_string(f));
        fs::create_directories(folder);
        for (int k = 0; k < kFilesPerFolder; ++k)
            fs::copy_file(tree->Path("a.VGY"), folder / ("h" + std::to_string(k) + ".VGY"));
    }
    dialog->SetBeforeStep([this] { walkSteps.Pass(); });
    StartSearch("区", QString::fromStdString(many.string()));
    ASSERT_TRUE(dialog->Searching()) << "the click does not wait for the walk";
    QProgressDialog* progress = dialog->Progress();
    ASSERT_NE(progress, nullptr);
    // Rows arrive while the walk goes on: it is let take a step every 10 ms
    // until the files it found are listed (it tells them every 0.1 s), a few
    // steps of a walk of some 170.
    for (int steps = 0;; ++steps) {
        ASSERT_TRUE(testing_support::WaitFor([&] { return walkSteps.Holding() || List().rowCount() > 0; }));
        if (List().rowCount() > 0) break;
        ASSERT_LT(steps, 40) << "no rows while the walk went on";
        walkSteps.Allow(1);
        QTest::qWait(10);
    }
    EXPECT_TRUE(dialog->Searching());
    // The window shows once the walk has taken its minimum duration.
    ASSERT_TRUE(testing_support::WaitFor([&] { return progress->isVisible(); }))
        << "no progress window while the walk went on";
    EXPECT_TRUE(progress->labelText().contains(QString::fromStdString(many.string())))
        << progress->labelText().toStdString();
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    progress->grab().save(QString::fromStdString(artifacts + "/file_search_progress.png"));
    dialog->grab().save(QString::fromStdString(artifacts + "/file_search_running.png"));
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    walkSteps.Open();
    ASSERT_TRUE(testing_support::WaitFor([&] { return !dialog->Searching(); }));
    EXPECT_FALSE(progress->isVisible());
    const int found = List().rowCount();
    EXPECT_GT(found, 0);
    EXPECT_LT(found, kFolders * kFilesPerFolder) << "cancel stopped the walk";
    for (int row = 0; row < found; ++row) EXPECT_EQ(Cell(row, 3), "位置:A区  ") << row;

    // The next search runs to its end.
    Search("区", QString::fromStdString((many / "f0").string()));
    EXPECT_EQ(List().rowCount(), kFilesPerFolder);
}

}  // namespace
}  // namespace tools_test
