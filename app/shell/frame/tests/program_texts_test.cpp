// The program's texts: every subsystem's table in the one lookup, no text in
// two tables, and a language library's table asked first; a library lacking
// a text export stops the start.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/folders.h"
#include "platform/profile.h"
#include "settings/settings_files.h"
#include "shell/frame/core/command_ids.h"
#include "shell/frame/core/language_library.h"
#include "shell/frame/core/program_texts.h"
#include "shell/frame/core/shell_texts.h"
#include "temp_folder.h"
#include "text/common_texts.h"
#include "text/text_hooks.h"

namespace frame {
namespace {

namespace fs = std::filesystem;

// Puts a fixture library into the program's Language/ folder under `name` and
// names that language in Language.ini.
void PlaceLanguage(const std::string& fixture, const std::string& name) {
    // The file name is the language name plus ".so", so "Fakelang" becomes Language/Fakelang.so,
    // whatever the fixture is called.
    testing_support::InstallLibrary(std::string(SHELL_FRAME_FIXTURE_DIR) + "/" + fixture,
                                    platform::ProgramFolder() + "Language/" + name + ".so");
    // A failure here returns from this helper only; the calling test is marked failed but goes on.
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language", name));
}

// The text tables and hooks are shared by the whole process, so each test registers before it runs
// and undoes a library's changes afterwards. Registration therefore has to succeed when repeated.
// Language.ini is not reset here, so a test that loads a library first writes the language it
// needs.
class ProgramTexts : public testing::Test {
protected:
    // In SetUp, not SetUpTestSuite: a table refused there would only skip the tests.
    void SetUp() override { ASSERT_TRUE(RegisterProgramTexts()); }
    // What a test's library installed goes, so the next test starts with the program's own.
    void TearDown() override {
        app_text::UseLanguageResourceTable(nullptr);
        app_text::InstallTextHooks(nullptr, nullptr, nullptr);
    }
};

TEST_F(ProgramTexts, NoTwoSubsystemsHoldTheSameText) {
    const std::vector<app_text::TextTable> tables = ProgramTextTables();
    // Compared with an empty list, not just tested for emptiness, so a failure prints the shared
    // texts.
    EXPECT_EQ(app_text::SharedTexts(tables), std::vector<std::string>{});
    size_t count = 0;
    for (const app_text::TextTable& table : tables) count += table.entries.size();
    // An entry lost or merged with another on registration makes the lookup smaller than the sum:
    // tables of 10 and 20 entries must give 30.
    EXPECT_EQ(app_text::SimplifiedTexts().size(), count) << "every table is registered whole";
}

TEST_F(ProgramTexts, OwnTableByKind) {
    EXPECT_EQ(app_text::LoadString(IDS_DEVICE_LIST), "仪表列表");
    EXPECT_EQ(app_text::LoadString(IDS_PANE_TOTAL), "总时间:");
    EXPECT_EQ(app_text::MenuText(kCmdOpen), "打开(&O)...\tCtrl+O");
    // Control id 0 stands for the dialog's caption; other texts are found by dialog and control id
    // together.
    EXPECT_EQ(app_text::DialogText(IDD_SAVESET, 0), "保存设置");
    EXPECT_EQ(app_text::DialogText(IDD_SAVESET, IDC_AUTO_SAVE), "定时保存");
    EXPECT_EQ(app_text::DialogText(IDD_ABOUTBOX, IDC_AUTO_SAVE), "") << "a control of another dialog";
    EXPECT_EQ(app_text::LoadString(kCmdOpen), "") << "a menu id is not a string id";
}

TEST_F(ProgramTexts, NoLanguageLibraryKeepsTheBuiltInTexts) {
    // No library is placed under this name, and that counts as an ordinary start with the built-in
    // texts, unlike a library that is there but incomplete.
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language", "Absent"));
    const LanguageLibraryResult result = LoadLanguageLibrary();
    EXPECT_EQ(result.load, LanguageLoad::BuiltIn);
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCN.chm");
    EXPECT_EQ(app_text::LoadString(IDS_DEVICE_LIST), "仪表列表");
}

// The fallback works text by text: one library replaces some strings while others in the same kind
// of table still come from the program.
TEST_F(ProgramTexts, LanguageLibraryComesFirstThenTheOwnTable) {
    PlaceLanguage("shell_frame_fake_language.so", "Fakelang");
    const LanguageLibraryResult result = LoadLanguageLibrary();
    ASSERT_EQ(result.load, LanguageLoad::Loaded) << result.path;
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpTW.chm") << "its hooks are installed";
    EXPECT_EQ(app_text::LoadString(IDS_DEVICE_LIST), "儀表列表");
    EXPECT_EQ(app_text::MenuText(kCmdOpen), "開啟(&O)...");
    EXPECT_EQ(app_text::DialogText(IDD_SAVESET, 0), "保存設定");
    EXPECT_EQ(app_text::DialogText(IDD_SAVESET, IDC_AUTO_SAVE), "定时保存")
        << "the library's entry is another dialog's";
    EXPECT_EQ(app_text::LoadString(IDS_PANE_TOTAL), "总时间:") << "what the library lacks comes from the own table";
    EXPECT_EQ(ToolkitTextLocale(result), "") << "a language of its own: the toolkit's English";
}

TEST_F(ProgramTexts, ToolkitTextsFollowTheLanguageShown) {
    // The results are built by hand, so no library is needed. The load outcome counts before the
    // name: "English" was asked for here, but the built-in Chinese texts are what the user sees.
    EXPECT_EQ(ToolkitTextLocale({LanguageLoad::BuiltIn, "", "English"}), "zh_CN") << "the program's own texts";
    EXPECT_EQ(ToolkitTextLocale({LanguageLoad::Loaded, "", "Hantlang"}), "zh_TW");
    EXPECT_EQ(ToolkitTextLocale({LanguageLoad::Loaded, "", "Chinese"}), "zh_CN");
    // An empty locale leaves the toolkit's texts in English.
    EXPECT_EQ(ToolkitTextLocale({LanguageLoad::Loaded, "", "English"}), "");
}

// A library is taken whole or not at all. Both the hooks and the table are checked, since either
// could be left behind by a load that stopped halfway.
TEST_F(ProgramTexts, LibraryLackingATextExportIsRefused) {
    PlaceLanguage("shell_frame_half_language.so", "Halflang");
    const LanguageLibraryResult result = LoadLanguageLibrary();
    EXPECT_EQ(result.load, LanguageLoad::MissingExport);
    EXPECT_EQ(app_text::HelpDocFileName(), "HelpCN.chm") << "nothing of it is installed";
    EXPECT_EQ(app_text::LoadString(IDS_DEVICE_LIST), "仪表列表");
}

TEST_F(ProgramTexts, NameWithPathPartsIsNotLoaded) {
    // The library really is in place, so the relative name set next would lead to an existing file
    // if it were simply joined to the folder. Without this the test would pass merely because
    // nothing was found.
    PlaceLanguage("shell_frame_fake_language.so", "Fakelang");
    ASSERT_TRUE(platform::ProfileWriteString(app_settings::LanguageFilePath(), "LanguageSet", "Language",
                                             "../Language/Fakelang"));
    const LanguageLibraryResult result = LoadLanguageLibrary();
    // Only "not loaded" is required; which of the other outcomes is reported stays open.
    EXPECT_NE(result.load, LanguageLoad::Loaded) << result.path;
    // The reported path must not carry the parent step either.
    EXPECT_EQ(result.path.find(".."), std::string::npos) << result.path;
}

}  // namespace
}  // namespace frame
