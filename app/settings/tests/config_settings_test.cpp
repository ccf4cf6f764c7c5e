/*
 * Runs the loaders and savers of the settings records against real files in the folders of the
 * test process. The fixture empties those folders before each test, so a test starts without a
 * config file and relies on the defaults, writes an ini text by hand or calls the savers first.
 * Saved values are checked through the matching loader and through Python's ini reader, so a
 * mistake that saver and loader share still shows. The last test runs a table of writers under a
 * file size limit and then again without it.
 */
#include "settings/config_settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <tuple>

#include "decimal_comma_locale.h"
#include "file_size_limit.h"
#include "fresh_settings.h"
#include "platform/folders.h"
#include "platform/whole_file.h"
#include "python_ini.h"
#include "settings/print_settings.h"
#include "settings/settings_files.h"
#include "settings/soft_info.h"
#include "settings/view_defaults.h"
#include "text/common_texts.h"

namespace {

using ConfigSettings = settings_tests::FreshSettings;

// Where the dialogs start: the user's data folder, where saves go too.
std::string DataFolder() { return platform::ApplicationDataFolder() + "QVX/Data"; }
// A folder beside the program, which an installed program cannot write.
std::string ProgramDataFolder() { return platform::ProgramFolder() + "Data"; }

void WriteConfig(const std::string& text) { settings_tests::WriteFile(app_settings::ConfigFilePath(), text); }

TEST_F(ConfigSettings, MissingFileGivesTheDefaults) {
    // The records here start with values that differ from the defaults, or as zeros where the
    // defaults are not zero, so a field the loader forgot to set would fail its check.
    _tagSaveParam save{7, 7, "x"};
    LoadSaveParam(&save);
    EXPECT_EQ(save.Autoflag, 0);
    EXPECT_EQ(save.AutoTime, 0);
    // History files saved at a stop go to the user's data folder, beside the
    // backups: an installed program cannot write its own folder.
    EXPECT_EQ(save.SavePath, platform::ApplicationDataFolder() + "QVX/Data/");

    const _tagEquipParam equip = LoadEquipParam();
    EXPECT_EQ(equip.Addr, 1);
    EXPECT_EQ(equip.BreakType, 0);
    EXPECT_EQ(equip.ReadInt, 1);
    EXPECT_EQ(equip.Status, 0);
    EXPECT_EQ(equip.ReadFrq, 500);
    // The same grey as the 6052956 expected below for the view-all background: 0x5C is 92, and 92
    // * 65536 + 92 * 256 + 92 = 6052956.
    EXPECT_EQ(equip.BKClr, 0x5C5C5C);

    _tagViewAllParam all{};
    LoadViewAllParam(&all);
    EXPECT_EQ(all.NumH, 6);
    EXPECT_EQ(all.NumV, 6);
    EXPECT_EQ(all.ValClr, 0xFFFFFF);
    EXPECT_EQ(all.ValAlmClr, 0xFFFFFF);
    EXPECT_EQ(all.BKClr, 6052956);
    EXPECT_EQ(all.BKAlmClr, 255);

    _tagSterParam ster{5, 1, 1, 1, 1, 1};
    LoadSterParam(&ster);
    EXPECT_EQ(ster.TChnl, 0);
    EXPECT_EQ(ster.fTd, 121.0);
    EXPECT_EQ(ster.fZ, 10.0);
    EXPECT_EQ(ster.fTtrip, 0.0);
    EXPECT_EQ(ster.fFLo, 0.0);
    EXPECT_EQ(ster.fFHigh, 30.0);

    _tagLabelParam label{3, 4};
    LoadLabelParam(&label);
    EXPECT_EQ(label.TimeType, 0);
    EXPECT_EQ(label.ChnlType, 0);

    // None of these readers makes a data folder.
    EXPECT_FALSE(std::filesystem::exists(DataFolder()));
    // Checked after all the loaders have run. The save path above names the Data folder, but
    // giving its name must not create it; the getters in the next test do create it.
    EXPECT_FALSE(std::filesystem::exists(ProgramDataFolder()));
}

// The open, export, save-range, search and package dialogs start where the
// saves go, and nothing is made beside the program.
TEST_F(ConfigSettings, FolderDefaultsAreTheUsersDataFolderAndCreateIt) {
    // GetLastDir gives the folder without a closing slash, while GetAccessPath and GetSearchPath
    // below give it with one. Callers that append a file name depend on which form they get.
    EXPECT_EQ(GetLastDir(), DataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    EXPECT_EQ(GetLastFolder(), DataFolder());
    // The folder is removed between the getters so that each of the next two has to make it again
    // by itself. This form of remove throws on a folder that is not empty, so a getter that left a
    // file inside would fail the test too.
    std::filesystem::remove(DataFolder());
    EXPECT_EQ(GetAccessPath(), DataFolder() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    std::filesystem::remove(DataFolder());
    EXPECT_EQ(GetSearchPath(), DataFolder() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    _tagSaveParam save{};
    LoadSaveParam(&save);
    EXPECT_EQ(save.SavePath, DataFolder() + "/") << "the dialogs start where the saves go";
    EXPECT_FALSE(std::filesystem::exists(ProgramDataFolder()));
}

TEST_F(ConfigSettings, ReadersTakeTheFileAndBringCountsIntoRange) {
    // The text mixes good values with ones the loaders must correct. NumH=25 comes down to 20 and
    // NumV=0 goes up to 1, TChnl=-3 becomes 0, fZ=abc holds no number and falls back to 10, and
    // "45.5 min" gives its leading 45.5.
    WriteConfig(
        "[SaveParam]\nAutoflag=1\nAutoTime=23\nSavePath=/srv/历史/\n"
        "[EquipParm]\nAddr=17\nReadFrq=1000\n"
        "[ViewAllParam]\nNumH=25\nNumV=0\nBKAlmClr=65280\n"
        "[SterParam]\nTChnl=-3\nfTd=121.1\nfZ=abc\nfFHigh=45.5 min\n"
        "[LabelParam]\nTimeType=2\nChnlType=1\n"
        "[System]\nAccessPath=/home/op/packages/\n"
        "[FileSet]\nLastDir=/home/op/history/a.dat\n");

    _tagSaveParam save{};
    LoadSaveParam(&save);
    EXPECT_EQ(save.Autoflag, 1);
    EXPECT_EQ(save.AutoTime, 23);
    EXPECT_EQ(save.SavePath, "/srv/历史/");

    const _tagEquipParam equip = LoadEquipParam();
    EXPECT_EQ(equip.Addr, 17);
    EXPECT_EQ(equip.ReadFrq, 1000);
    // ReadInt is absent from the section above, so it takes its default of 1 although the section
    // itself exists: defaults apply key by key.
    EXPECT_EQ(equip.ReadInt, 1);

    _tagViewAllParam all{};
    LoadViewAllParam(&all);
    EXPECT_EQ(all.NumH, 20);
    EXPECT_EQ(all.NumV, 1);
    // The file holds colours as decimal numbers: 65280 is 255 * 256, which is 0xFF00.
    EXPECT_EQ(all.BKAlmClr, 0xFF00);

    _tagSterParam ster{};
    LoadSterParam(&ster);
    EXPECT_EQ(ster.TChnl, 0);
    // Reals pass through a float on their way in. 121.1 has no exact binary form, so the float
    // widened to double differs from the double 121.1, and comparing with the plain literal would
    // fail. 45.5 is exact in both types and needs no cast.
    EXPECT_EQ(ster.fTd, static_cast<double>(121.1f));
    EXPECT_NE(ster.fTd, 121.1);
    EXPECT_EQ(ster.fZ, 10.0);
    EXPECT_EQ(ster.fFHigh, 45.5);

    _tagLabelParam label{};
    LoadLabelParam(&label);
    EXPECT_EQ(label.TimeType, 2);
    EXPECT_EQ(label.ChnlType, 1);

    EXPECT_EQ(GetAccessPath(), "/home/op/packages/");
    // The stored text comes back whole, file name included; taking the folder out of it is left to
    // GetLastFolder.
    EXPECT_EQ(GetLastDir(), "/home/op/history/a.dat");
}

// Each writer writes the keys its reader reads, in record order, each in the
// format the program has always used; python reads them as we do.
TEST_F(ConfigSettings, WritersWriteWhatTheReadersRead) {
    // Puts a foreign section into the file before any saver runs, so the last check can show that
    // the savers change their own sections and leave the others alone.
    WriteConfig("[ComParm]\nAddr=3\n");
    const _tagSaveParam save{.Autoflag = 1, .AutoTime = 14, .SavePath = "/srv/历史 数据/"};
    const _tagEquipParam equip{
        .Addr = 9, .BreakType = 1, .ReadInt = 5, .Status = 1, .ReadFrq = 2000, .BKClr = 0x102030};
    const _tagViewAllParam all{.NumH = 3, .NumV = 12, .ValClr = 1, .ValAlmClr = 2, .BKClr = 3, .BKAlmClr = 4};
    // These reals are exact both in binary and with two decimals, for example 45.75, so writing
    // them as text and reading them through a float gives equal values and the plain comparison
    // below holds.
    const _tagSterParam ster{.TChnl = 7, .fTd = 121.5, .fZ = 10.25, .fTtrip = 100, .fFLo = 0.5, .fFHigh = 45.75};
    const _tagLabelParam label{.TimeType = 1, .ChnlType = 1};
    ASSERT_TRUE(SaveSaveParam(&save));
    ASSERT_TRUE(SaveEquipParam(equip));
    ASSERT_TRUE(SaveViewAllParam(&all));
    ASSERT_TRUE(SaveSterParam(&ster));
    ASSERT_TRUE(SaveLabelParam(&label));
    // A null record is refused with a result that tests as false, although nothing was tried on
    // the disk.
    EXPECT_FALSE(SaveSterParam(nullptr));

    _tagSaveParam savedSave{};
    LoadSaveParam(&savedSave);
    EXPECT_EQ(savedSave.Autoflag, 1);
    EXPECT_EQ(savedSave.AutoTime, 14);
    EXPECT_EQ(savedSave.SavePath, save.SavePath);
    const _tagEquipParam savedEquip = LoadEquipParam();
    EXPECT_EQ(std::tie(savedEquip.Addr, savedEquip.BreakType, savedEquip.ReadInt, savedEquip.Status, savedEquip.ReadFrq,
                       savedEquip.BKClr),
              std::tie(equip.Addr, equip.BreakType, equip.ReadInt, equip.Status, equip.ReadFrq, equip.BKClr));
    _tagViewAllParam savedAll{};
    LoadViewAllParam(&savedAll);
    EXPECT_EQ(
        std::tie(savedAll.NumH, savedAll.NumV, savedAll.ValClr, savedAll.ValAlmClr, savedAll.BKClr, savedAll.BKAlmClr),
        std::tie(all.NumH, all.NumV, all.ValClr, all.ValAlmClr, all.BKClr, all.BKAlmClr));
    _tagSterParam savedSter{};
    LoadSterParam(&savedSter);
    EXPECT_EQ(
        std::tie(savedSter.TChnl, savedSter.fTd, savedSter.fZ, savedSter.fTtrip, savedSter.fFLo, savedSter.fFHigh),
        std::tie(ster.TChnl, ster.fTd, ster.fZ, ster.fTtrip, ster.fFLo, ster.fFHigh));
    _tagLabelParam savedLabel{};
    LoadLabelParam(&savedLabel);
    EXPECT_EQ(savedLabel.TimeType, 1);
    EXPECT_EQ(savedLabel.ChnlType, 1);

    const std::string file = app_settings::ConfigFilePath();
    using settings_tests::ReadSectionWithPython;
    // One list for each name in sections below, in the same order, so a new section needs an entry
    // in both. Key names are in lower case because Python's ini reader folds them. Numbers are
    // written in decimal, so bkclr 0x102030 appears as 1048576 + 8192 + 48 = 1056816, and reals
    // carry two decimals.
    const settings_tests::IniEntries expected[] = {
        {{"autoflag", "1"}, {"autotime", "14"}, {"savepath", "/srv/历史 数据/"}},
        {{"addr", "9"},
         {"breaktype", "1"},
         {"readint", "5"},
         {"status", "1"},
         {"readfrq", "2000"},
         {"bkclr", "1056816"}},
        {{"numh", "3"}, {"numv", "12"}, {"valclr", "1"}, {"valalmclr", "2"}, {"bkclr", "3"}, {"bkalmclr", "4"}},
        {{"tchnl", "7"},
         {"ftd", "121.50"},
         {"fz", "10.25"},
         {"fttrip", "100.00"},
         {"fflo", "0.50"},
         {"ffhigh", "45.75"}},
        {{"timetype", "1"}, {"chnltype", "1"}},
    };
    const char* sections[] = {"SaveParam", "EquipParm", "ViewAllParam", "SterParam", "LabelParam"};
    for (size_t i = 0; i < std::size(sections); ++i) {
        // The entries are compared as a sequence, so a key written out of record order fails as
        // surely as a wrong value.
        EXPECT_EQ(ReadSectionWithPython(file, sections[i]), expected[i]) << sections[i];
    }
    EXPECT_EQ(settings_tests::ValueOf(ReadSectionWithPython(file, "ComParm"), "addr"), "3") << "other sections stay";
}

TEST_F(ConfigSettings, RealsKeepTheirFullStopUnderADecimalCommaLocale) {
    // Stays in force to the end of the test, so both the save and the load run under it. Number
    // formatting that followed the locale would write 121,50, and parsing that followed it would
    // stop at the full stop and lose the fraction.
    const testing_support::DecimalCommaLocale german;
    ASSERT_DECIMAL_COMMA_LOCALE(german);
    const _tagSterParam ster{.TChnl = 0, .fTd = 121.5, .fZ = 10, .fTtrip = 0, .fFLo = 0.25, .fFHigh = 30};
    ASSERT_TRUE(SaveSterParam(&ster));
    const settings_tests::IniEntries entries =
        settings_tests::ReadSectionWithPython(app_settings::ConfigFilePath(), "SterParam");
    EXPECT_EQ(settings_tests::ValueOf(entries, "ftd"), "121.50");
    EXPECT_EQ(settings_tests::ValueOf(entries, "fflo"), "0.25");
    _tagSterParam read{};
    LoadSterParam(&read);
    EXPECT_EQ(read.fTd, 121.5);
    EXPECT_EQ(read.fFLo, 0.25);
}

TEST_F(ConfigSettings, SavedLastDirReadsBackHereAndInPython) {
    WriteConfig("[ComParm]\nAddr=3\n");
    SaveLastDir("/home/op/历史 数据/x.dat");
    EXPECT_EQ(GetLastDir(), "/home/op/历史 数据/x.dat");
    EXPECT_EQ(GetLastFolder(), "/home/op/历史 数据") << "the save dialogs start in the last file's folder";
    // The path of the Data folder ends without a slash, so its text alone could just as well name
    // a file. The folder is made first so that it is a real directory when GetLastFolder is asked
    // about it.
    std::filesystem::create_directories(DataFolder());
    SaveLastDir(DataFolder());
    EXPECT_EQ(GetLastFolder(), DataFolder()) << "a folder is taken as it is";
    // Puts the file path back, because the Python check of LastDir at the end expects it and the
    // folder was stored in between.
    SaveLastDir("/home/op/历史 数据/x.dat");
    EXPECT_TRUE(SaveSearchPath("/home/op/历史 数据"));
    EXPECT_EQ(GetSearchPath(), "/home/op/历史 数据");
    const std::string file = app_settings::ConfigFilePath();
    EXPECT_EQ(settings_tests::ValueOf(settings_tests::ReadSectionWithPython(file, "FileSearch"), "searchpath"),
              "/home/op/历史 数据");
    EXPECT_EQ(settings_tests::ValueOf(settings_tests::ReadSectionWithPython(file, "FileSet"), "lastdir"),
              "/home/op/历史 数据/x.dat");
    EXPECT_EQ(settings_tests::ValueOf(settings_tests::ReadSectionWithPython(file, "ComParm"), "addr"), "3");
}

// A failed read is not reported from here, so the test below makes sure the files exist before it
// compares their texts.
std::string Contents(const std::string& path) {
    std::string text;
    platform::ReadWholeFile(path, text);
    return text;
}

// The disk of a settings file is full: every writer says which file and why,
// and leaves the file as it was.
TEST_F(ConfigSettings, EveryWriterOnAFullDiskNamesItsFileAndTheSystemsReason) {
    // SettingsNotWrittenText loads its wording from the registered tables, so the message checks
    // below need the common texts in place first.
    ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
    const _tagSaveParam save{.Autoflag = 1, .AutoTime = 3, .SavePath = "/data/"};
    const _tagViewAllParam viewAll{.NumH = 2, .NumV = 3, .ValClr = 1, .ValAlmClr = 2, .BKClr = 3, .BKAlmClr = 4};
    const _tagSterParam ster{.TChnl = 1, .fTd = 120, .fZ = 10, .fTtrip = 1, .fFLo = 0, .fFHigh = 20};
    const _tagLabelParam label{.TimeType = 1, .ChnlType = 1};
    const _tagCurvePrintInfoSet curve{};
    const _tagCirclePrintInfoSet circle{};
    const _tagPrintInfo info{};
    const _tagViewDef def = DefaultViewDef();
    const std::string config = app_settings::ConfigFilePath();
    const std::string softInfo = platform::ApplicationDataFolder() + "QVX/SoftInfo.ini";
    // A new saver joins the test with one row: a name for the trace, the file it must report and a
    // call. The lambdas hold the records by reference, which is sound because the records outlive
    // the table.
    const struct {
        const char* name;
        std::string file;
        std::function<app_settings::SettingsWrite()> write;
    } writers[] = {
        {"SaveParam", config, [&] { return SaveSaveParam(&save); }},
        {"EquipParm", config,
         [] {
             return SaveEquipParam({.Addr = 4, .BreakType = 1, .ReadInt = 2, .Status = 0, .ReadFrq = 0, .BKClr = 0});
         }},
        {"ViewAllParam", config, [&] { return SaveViewAllParam(&viewAll); }},
        {"SterParam", config, [&] { return SaveSterParam(&ster); }},
        {"LabelParam", config, [&] { return SaveLabelParam(&label); }},
        {"LastDir", config, [] { return SaveLastDir("/data/x.dat"); }},
        {"SearchPath", config, [] { return SaveSearchPath("/data"); }},
        {"CurvePrintInfoSet", config, [&] { return SaveCurvePrintInfoSet(&curve); }},
        {"CirclePrintInfoSet", config, [&] { return SaveCirclePrintInfoSet(&circle); }},
        {"CurvePrintInfo", config, [&] { return SaveCurvePrintInfo(&info); }},
        {"CirclePrintInfo", config, [&] { return SaveCirclePrintInfo(&info); }},
        {"ViewDef", app_settings::ViewDefFilePath(), [&] { return SaveViewDefaults(&def); }},
        {"MultiMode", softInfo, [] { return WriteMultiMode(1); }},
    };
    // Gives each target file some content beforehand, so that "left as it was" compares a real
    // text and not a missing file. MultiMode is stored as 0 here and the table writes 1, so a
    // write that slipped through would change the text.
    WriteConfig("[ComParm]\nAddr=3\n");
    settings_tests::WriteFile(app_settings::ViewDefFilePath(), "[ViewDef]\nLineWidth=2\n");
    ASSERT_TRUE(WriteMultiMode(0));
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        // Read again for each writer, because the successful write at the end of the previous
        // round changed the file.
        const std::string before = Contents(writer.file);
        // Declared outside the inner block so that the result outlives the limit. The limit has to
        // be gone before the checks, since it would also hold for other files this process writes.
        app_settings::SettingsWrite write;
        {
            // A limit of 0 bytes makes writing fail with EFBIG, which stands in for a full disk
            // without filling one. That is why the checks below expect this errno.
            const testing_support::FileSizeLimit full(0);
            write = writer.write();
        }
        EXPECT_FALSE(write.Written());
        EXPECT_EQ(write.path, writer.file);
        EXPECT_EQ(write.error, EFBIG);
        EXPECT_EQ(Contents(writer.file), before);
        // What the user reads: the file, that nothing was kept, and why.
        const std::string text = app_settings::SettingsNotWrittenText(write);
        EXPECT_NE(text.find(writer.file), std::string::npos) << text;
        EXPECT_NE(text.find(app_text::SystemErrorText(EFBIG)), std::string::npos) << text;
        // The same call succeeds without the limit, which shows that the failure came from the
        // limit and not from the record or the path.
        EXPECT_TRUE(writer.write()) << "written once the disk takes it";
    }
}

}  // namespace
