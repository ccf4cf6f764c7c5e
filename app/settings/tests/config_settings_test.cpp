#include "settings/config_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fresh_settings.h"
#include "platform/folders.h"
#include "python_ini.h"
#include "settings/settings_files.h"

namespace {

using ConfigSettings = settings_tests::FreshSettings;

std::string DataFolder() { return platform::ProgramFolder() + "Data"; }

void WriteConfig(const std::string& text) { settings_tests::WriteFile(app_settings::ConfigFilePath(), text); }

TEST_F(ConfigSettings, MissingFileGivesTheDefaults) {
    _tagSaveParam save{7, 7, "x"};
    LoadSaveParam(&save);
    EXPECT_EQ(save.Autoflag, 0);
    EXPECT_EQ(save.AutoTime, 0);
    EXPECT_EQ(save.SavePath, DataFolder() + "/");

    const _tagEquipParam equip = LoadEquipParam();
    EXPECT_EQ(equip.Addr, 1);
    EXPECT_EQ(equip.BreakType, 0);
    EXPECT_EQ(equip.ReadInt, 1);
    EXPECT_EQ(equip.Status, 0);
    EXPECT_EQ(equip.ReadFrq, 500);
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

    // None of these readers makes the data folder.
    EXPECT_FALSE(std::filesystem::exists(DataFolder()));
}

TEST_F(ConfigSettings, FolderDefaultsCreateTheDataFolder) {
    EXPECT_EQ(GetLastDir(), DataFolder());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
    std::filesystem::remove(DataFolder());
    EXPECT_EQ(GetAccessPath(), DataFolder() + "/");
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder()));
}

TEST_F(ConfigSettings, ReadersTakeTheFileAndBringCountsIntoRange) {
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
    EXPECT_EQ(equip.ReadInt, 1);

    _tagViewAllParam all{};
    LoadViewAllParam(&all);
    EXPECT_EQ(all.NumH, 20);
    EXPECT_EQ(all.NumV, 1);
    EXPECT_EQ(all.BKAlmClr, 0xFF00);

    _tagSterParam ster{};
    LoadSterParam(&ster);
    EXPECT_EQ(ster.TChnl, 0);
    EXPECT_EQ(ster.fTd, static_cast<double>(121.1f));
    EXPECT_NE(ster.fTd, 121.1);
    EXPECT_EQ(ster.fZ, 10.0);
    EXPECT_EQ(ster.fFHigh, 45.5);

    _tagLabelParam label{};
    LoadLabelParam(&label);
    EXPECT_EQ(label.TimeType, 2);
    EXPECT_EQ(label.ChnlType, 1);

    EXPECT_EQ(GetAccessPath(), "/home/op/packages/");
    EXPECT_EQ(GetLastDir(), "/home/op/history/a.dat");
}

TEST_F(ConfigSettings, SavedLastDirReadsBackHereAndInPython) {
    WriteConfig("[ComParm]\nAddr=3\n");
    SaveLastDir("/home/op/历史 数据/x.dat");
    EXPECT_EQ(GetLastDir(), "/home/op/历史 数据/x.dat");
    const std::string file = app_settings::ConfigFilePath();
    EXPECT_EQ(settings_tests::ValueOf(settings_tests::ReadSectionWithPython(file, "FileSet"), "lastdir"),
              "/home/op/历史 数据/x.dat");
    EXPECT_EQ(settings_tests::ValueOf(settings_tests::ReadSectionWithPython(file, "ComParm"), "addr"), "3");
}

}  // namespace
