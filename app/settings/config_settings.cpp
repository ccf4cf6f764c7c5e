#include "settings/config_settings.h"

#include <algorithm>

#include "platform/profile.h"
#include "settings/profile_fields.h"
#include "settings/settings_files.h"

using platform::ProfileReadInt;
using platform::ProfileReadString;
using app_settings::ConfigFilePath;

std::string GetLastDir() {
    return ProfileReadString(ConfigFilePath(), "FileSet", "LastDir", app_settings::EnsureDataFolder());
}

void SaveLastDir(const std::string& path) {
    platform::ProfileWriteString(ConfigFilePath(), "FileSet", "LastDir", path);
}

std::string GetAccessPath() {
    return ProfileReadString(ConfigFilePath(), "System", "AccessPath", app_settings::EnsureDataFolder() + "/");
}

void LoadSaveParam(_tagSaveParam* param) {
    if (!param) return;
    const std::string file = ConfigFilePath();
    param->Autoflag = ProfileReadInt(file, "SaveParam", "Autoflag", 0);
    param->AutoTime = ProfileReadInt(file, "SaveParam", "AutoTime", 0);
    param->SavePath = ProfileReadString(file, "SaveParam", "SavePath", app_settings::DataFolderPath() + "/");
}

_tagEquipParam LoadEquipParam() {
    const std::string file = ConfigFilePath();
    _tagEquipParam param{};
    param.Addr = ProfileReadInt(file, "EquipParm", "Addr", 1);
    param.BreakType = ProfileReadInt(file, "EquipParm", "BreakType", 0);
    param.ReadInt = ProfileReadInt(file, "EquipParm", "ReadInt", 1);
    param.Status = ProfileReadInt(file, "EquipParm", "Status", 0);
    param.ReadFrq = ProfileReadInt(file, "EquipParm", "ReadFrq", 500);
    param.BKClr = ProfileReadInt(file, "EquipParm", "BKClr", 6052956);
    return param;
}

void LoadViewAllParam(_tagViewAllParam* param) {
    if (!param) return;
    const std::string file = ConfigFilePath();
    param->NumH = std::clamp(ProfileReadInt(file, "ViewAllParam", "NumH", 6), 1, 20);
    param->NumV = std::clamp(ProfileReadInt(file, "ViewAllParam", "NumV", 6), 1, 20);
    param->ValClr = ProfileReadInt(file, "ViewAllParam", "ValClr", 0xFFFFFF);
    param->ValAlmClr = ProfileReadInt(file, "ViewAllParam", "ValAlmClr", 0xFFFFFF);
    param->BKClr = ProfileReadInt(file, "ViewAllParam", "BKClr", 6052956);
    param->BKAlmClr = ProfileReadInt(file, "ViewAllParam", "BKAlmClr", 255);
}

void LoadSterParam(_tagSterParam* param) {
    if (!param) return;
    using app_settings::ReadSingleReal;
    const std::string file = ConfigFilePath();
    // A negative index would point before the first channel.
    param->TChnl = std::max(ProfileReadInt(file, "SterParam", "TChnl", 0), 0);
    param->fTd = ReadSingleReal(file, "SterParam", "fTd", 121);
    param->fZ = ReadSingleReal(file, "SterParam", "fZ", 10);
    param->fTtrip = ReadSingleReal(file, "SterParam", "fTtrip", 0);
    param->fFLo = ReadSingleReal(file, "SterParam", "fFLo", 0);
    param->fFHigh = ReadSingleReal(file, "SterParam", "fFHigh", 30);
}

void LoadLabelParam(_tagLabelParam* param) {
    if (!param) return;
    const std::string file = ConfigFilePath();
    param->TimeType = ProfileReadInt(file, "LabelParam", "TimeType", 0);
    param->ChnlType = ProfileReadInt(file, "LabelParam", "ChnlType", 0);
}
