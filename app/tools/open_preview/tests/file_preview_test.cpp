// The open dialog's preview of real history files: what the panel shows, and
// that showing a file leaves its bytes, mode and times as they were.
#include <sys/stat.h>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "fixed_text.h"
#include "fixture_files.h"
#include "platform/folders.h"
#include "qt_test.h"
#include "tagged_history.h"
#include "text/date_time_text.h"
#include "tools/open_preview/file_preview.h"
#include "tools/open_preview/open_dialog.h"
#include "tools/open_preview/preview_texts.h"
#include "views/document/document_texts.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using namespace tools::open_preview;

// A file's content and stat data at one moment, to be compared before and after a preview.
struct FileState {
    std::string bytes;
    struct stat info {};
};

FileState StateOf(const std::string& path) {
    FileState state;
    std::ifstream in(path, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(::stat(path.c_str(), &state.info), 0);
    return state;
}

// The access time is left out, since reading alone may move it. The modification time is compared
// down to the nanosecond, so a rewrite with the same bytes would normally show as well.
void ExpectUnchanged(const FileState& before, const std::string& path) {
    const FileState after = StateOf(path);
    EXPECT_EQ(after.bytes, before.bytes) << path;
    EXPECT_EQ(after.info.st_mode, before.info.st_mode) << path;
    EXPECT_EQ(after.info.st_mtim.tv_sec, before.info.st_mtim.tv_sec) << path;
    EXPECT_EQ(after.info.st_mtim.tv_nsec, before.info.st_mtim.tv_nsec) << path;
}

// Makes the file the current one of the dialog's list, as a click does.
void ChooseInList(QFileDialog& dialog, const std::string& path) {
    // "listView" is the object name Qt gives the list inside its own file dialog; the desktop's
    // dialog would have no such child.
    auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_NE(list, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(list->model());
    ASSERT_NE(model, nullptr);
    const QString file = QString::fromStdString(path);
    // The model gathers a folder's entries in the background, so the file may not be known right
    // after the dialog opens.
    ASSERT_TRUE(testing_support::WaitFor([&] { return model->index(file).isValid(); }, 10000));
    // The change of the current index makes the dialog emit currentChanged, which is connected to
    // the panel's ShowFile.
    list->setCurrentIndex(model->index(file));
}

class FilePreviewTest : public testing_support::QtTest<> {
protected:
    // This runs before each test, so registering the same tables again must succeed when the tests
    // share a process.
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(OpenPreviewTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::DocumentTexts()));
        files = std::make_unique<TaggedHistory>();
        folder = fs::path(files->BaseFile()).parent_path() / "preview";
        // Two channels not listed, a named device at address 7, and the file
        // made read-only.
        files->WriteCopy(Path("锅炉.VGY"), [this](_tagDevConfig& config) {
            channels = ChannelCount(config);
            // States 0 and 1 both count as listed. The first and last channels then get the two
            // states that do not, so a file of 8 channels would show 6.
            for (int channel = 0; channel < channels; ++channel) config.Chnl[channel].State = channel % 2;
            config.Chnl[0].State = kChannelNeverListed;
            config.Chnl[channels - 1].State = kListOnlyChannelHidden;
            WriteFixedText(config.Alias, "一号锅炉");
            config.Reserved60 = 7;
        });
        // The tests open the copy by its lower-case extension, so the registry has to recognise
        // that spelling too.
        fs::rename(Path("锅炉.VGY"), Path("锅炉.vgy"));
        // For an ordinary user, a reader that asked for write access would now fail to open the
        // file.
        fs::permissions(Path("锅炉.vgy"), fs::perms::owner_read | fs::perms::group_read);
        // The extension selects the history reader but the content is no history, which leads to
        // the failure text.
        std::ofstream(Path("broken.VGY")) << "not a history file";
        std::ofstream(Path("notes.txt")) << "text";
    }
    void TearDown() override {
        // The overload with an error code does not throw when the file is missing, as after a
        // SetUp that ended early.
        std::error_code ignored;
        fs::permissions(Path("锅炉.vgy"), fs::perms::owner_all, ignored);
    }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // The texts stand in the order of the control numbers, with the address (1132) before the
    // device (1133), and not in the order the panel lists them.
    PreviewTexts Expected() const {
        return {"Y8BS574",
                "7",
                "一号锅炉",
                std::to_string(channels - 2),
                app_text::FormatDateTimeText(files->FirstTime(), false),
                app_text::FormatDateTimeText(files->LastTime(), false),
                "60 秒"};
    }

    std::unique_ptr<TaggedHistory> files;
    fs::path folder;
    // Set while SetUp writes the copy; Expected takes the two unlisted channels off it.
    int channels = 0;
};

TEST_F(FilePreviewTest, AHistoryFileShowsItsInstrumentAndPeriodAndStaysAsItWas) {
    const std::string path = Path("锅炉.vgy");
    const FileState before = StateOf(path);
    const std::optional<PreviewTexts> texts = ReadFilePreview(path, files->registry());
    ASSERT_TRUE(texts.has_value());
    EXPECT_EQ(*texts, Expected());
    ExpectUnchanged(before, path);
}

TEST_F(FilePreviewTest, WhatTheFieldsShowForEachKindOfSelection) {
    const std::optional<PreviewTexts> broken = ReadFilePreview(Path("broken.VGY"), files->registry());
    ASSERT_TRUE(broken.has_value());
    // The six empty texts matter as much as the message: they wipe the fields of the file shown
    // before.
    EXPECT_EQ(*broken, (PreviewTexts{"获取信息失败！", "", "", "", "", "", ""}));
    EXPECT_FALSE(ReadFilePreview(Path("notes.txt"), files->registry()).has_value());
    // A name without an extension is turned away by the extension lookup, so it does not matter
    // that the file is missing.
    EXPECT_FALSE(ReadFilePreview(Path("missing"), files->registry()).has_value());
}

TEST_F(FilePreviewTest, AReportFileShowsItsReportTypeInTheAddressField) {
    const std::string program = platform::ProgramFolder();
    // Both libraries have to be in place before LoadAnalyzerFolder runs. This test fills a
    // registry of its own and leaves the fixture's alone.
    analyzer_test::CopyFileTo(RECPARSE_PLUGIN_PATH, program + "/Analyzer/Recparse.so");
    analyzer_test::CopyFileTo(HNV_MODULE_PATH, program + "/IO_Device/HNVRPT.so");
    acquisition::CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(acquisition::AnalyzerFolder());
    struct Case {
        int type;
        const char* text;
    };
    // Types 3 and 9 both take the default branch, which shows that a type beyond the named ones
    // still gets a text.
    for (const Case c :
         {Case{0, "时报"}, Case{1, "8时班报"}, Case{2, "12时班报"}, Case{3, "日报+月报"}, Case{9, "日报+月报"}}) {
        const std::string path = Path("report" + std::to_string(c.type) + ".hnv");
        ASSERT_TRUE(analyzer_test::RunFixtureWriter("report " + path + " --type " + std::to_string(c.type)));
        const FileState before = StateOf(path);
        const std::optional<PreviewTexts> texts = ReadFilePreview(path, registry);
        ASSERT_TRUE(texts.has_value());
        // The second slot is the address field, which holds the report type here. The last record
        // is 9 * 60 = 540 seconds after the first, and the interval stays empty.
        EXPECT_EQ(*texts,
                  (PreviewTexts{"H7MD724", c.text, "一号泵站", "4", app_text::FormatDateTimeText(1700000000, false),
                                app_text::FormatDateTimeText(1700000000 + 9 * 60, false), ""}));
        ExpectUnchanged(before, path);
    }
}

TEST_F(FilePreviewTest, TheDialogShowsTheSelectedFileBesideItsList) {
    const std::string path = Path("锅炉.vgy");
    const FileState before = StateOf(path);
    CFileDialogEx dialog(nullptr, QString::fromStdString(folder.string()), "History (*.VGY *.vgy)", files->registry());
    dialog.show();
    // The dialog is sized in its first showEvent, so the widths below mean nothing before it is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    CFilePreviewPanel* panel = dialog.Preview();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), "文件信息");
    // "查找范围" shows the folder's whole path, and the panel its texts.
    const auto* lookIn = dialog.findChild<QComboBox*>("lookInCombo");
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->toolTip().toStdString(), folder.string());
    // showEvent asks for this width plus three font heights, but for no more than half the screen.
    EXPECT_GE(lookIn->width(), lookIn->fontMetrics().horizontalAdvance(lookIn->toolTip()) + lookIn->iconSize().width());
    // The captions and the value fields are both QLabels, so this finds a cut text in either.
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    // Nothing is selected yet. The loop relies on the field numbers running without a gap from
    // model to interval.
    for (int field = kFieldModel; field <= kFieldInterval; ++field) EXPECT_EQ(panel->FieldText(field), "") << field;

    ChooseInList(dialog, path);
    const PreviewTexts expected = Expected();
    // ShowFile sets all fields in one call on this thread, so once the model text is seen the
    // others are in place too.
    ASSERT_TRUE(testing_support::WaitFor([&] { return panel->FieldText(kFieldModel) == "Y8BS574"; }, 10000));
    for (int field = kFieldModel; field <= kFieldInterval; ++field) {
        EXPECT_EQ(panel->FieldText(field).toStdString(), expected[field - kFirstField]) << field;
    }
    // The picture is for people to look at; no expectation depends on it.
    const std::string artifacts = TAVERIC_TEST_ARTIFACT_DIR;
    fs::create_directories(artifacts);
    dialog.grab().save(QString::fromStdString(artifacts + "/open_preview.png"));

    // A folder and a file of no known type leave the fields as they were.
    panel->ShowFile(QString::fromStdString(folder.string()));
    panel->ShowFile(QString::fromStdString(Path("notes.txt")));
    // The device name still comes from the history file chosen in the list.
    EXPECT_EQ(panel->FieldText(kFieldDevice), "一号锅炉");
    // Unlike the two selections before, a file that fails to open does replace the fields: the
    // message appears and the device name goes.
    panel->ShowFile(QString::fromStdString(Path("broken.VGY")));
    EXPECT_EQ(panel->FieldText(kFieldModel), "获取信息失败！");
    EXPECT_EQ(panel->FieldText(kFieldDevice), "");
    // The state was taken before the dialog was built, so this covers the listing, the selection
    // and the preview together.
    ExpectUnchanged(before, path);
}

}  // namespace
}  // namespace tools_test
