/*
 * Reads and writes the program's own sections of Config.ini through constant tables. Each table
 * joins a section name, rows that tie a key to a record member, and a function that builds the
 * default record. ReadRecord first fills the record with those defaults, then takes each key from
 * the file; WriteRecord walks the same rows and commits the section once. The single-key paths
 * below bypass the tables and call the profile layer directly. ConfigFilePath is asked for on
 * every call, and no values are kept between calls.
 */
#include "settings/config_settings.h"

#include <filesystem>

#include "platform/profile.h"
#include "settings/app_folders.h"
#include "settings/settings_files.h"
#include "settings/settings_table.h"

using app_settings::ConfigFilePath;
using app_settings::IntClamp;
using app_settings::ReadRecord;
using app_settings::SettingGroup;
using app_settings::SettingRow;
using app_settings::SettingsTable;
using app_settings::WriteRecord;

namespace {

using SaveRow = SettingRow<_tagSaveParam>;
using EquipRow = SettingRow<_tagEquipParam>;
using ViewAllRow = SettingRow<_tagViewAllParam>;
using SterRow = SettingRow<_tagSterParam>;
using LabelRow = SettingRow<_tagLabelParam>;

// [SaveParam]
_tagSaveParam SaveParamDefaults() { return {.Autoflag = 0, .AutoTime = 0, .SavePath = GetUserDataFolderPath() + "/"}; }
// Row order is the order in which the keys are written. The key texts are the file's format: after
// a renaming, values stored under the old key are no longer found and the default is used.
constexpr SaveRow kSaveRows[] = {
    SaveRow::Int("Autoflag", SETTING_MEMBER(Autoflag)),
    SaveRow::Int("AutoTime", SETTING_MEMBER(AutoTime)),
    SaveRow::Text("SavePath", SETTING_MEMBER(SavePath)),
};
// A count of 1 visits the rows once with index 0. These keys hold no "%d", so a larger count would
// write the same key repeatedly.
constexpr SettingGroup<_tagSaveParam> kSaveGroups[] = {{1, kSaveRows}};
// The defaults are passed as a function because SavePath depends on the user's folder, which is
// looked up at each read and not at compile time.
constexpr SettingsTable<_tagSaveParam> kSaveTable{"SaveParam", kSaveGroups, &SaveParamDefaults};

// [EquipParm]
_tagEquipParam EquipDefaults() {
    // Designated initializers must follow the order in which the struct declares its members.
    return {.Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 500, .BKClr = 6052956};
}
constexpr EquipRow kEquipRows[] = {
    EquipRow::Int("Addr", SETTING_MEMBER(Addr)),       EquipRow::Int("BreakType", SETTING_MEMBER(BreakType)),
    EquipRow::Int("ReadInt", SETTING_MEMBER(ReadInt)), EquipRow::Int("Status", SETTING_MEMBER(Status)),
    EquipRow::Int("ReadFrq", SETTING_MEMBER(ReadFrq)), EquipRow::Int("BKClr", SETTING_MEMBER(BKClr)),
};
constexpr SettingGroup<_tagEquipParam> kEquipGroups[] = {{1, kEquipRows}};
// The section is spelled "EquipParm", unlike the record type; the text must stay as it is for
// stored values to be found.
constexpr SettingsTable<_tagEquipParam> kEquipTable{"EquipParm", kEquipGroups, &EquipDefaults};

// [ViewAllParam]
_tagViewAllParam ViewAllDefaults() {
    // Six rows of six cells give 36 cells per page.
    return {.NumH = 6, .NumV = 6, .ValClr = 0xFFFFFF, .ValAlmClr = 0xFFFFFF, .BKClr = 6052956, .BKAlmClr = 255};
}
// Applied only on reading: a stored 0 becomes 1 and a stored 25 becomes 20. The writer stores the
// number it is given.
constexpr IntClamp kCells{.low = kViewAllCountMin, .high = kViewAllCountMax};
constexpr ViewAllRow kViewAllRows[] = {
    ViewAllRow::Int("NumH", SETTING_MEMBER(NumH), kCells), ViewAllRow::Int("NumV", SETTING_MEMBER(NumV), kCells),
    ViewAllRow::Int("ValClr", SETTING_MEMBER(ValClr)),     ViewAllRow::Int("ValAlmClr", SETTING_MEMBER(ValAlmClr)),
    ViewAllRow::Int("BKClr", SETTING_MEMBER(BKClr)),       ViewAllRow::Int("BKAlmClr", SETTING_MEMBER(BKAlmClr)),
};
constexpr SettingGroup<_tagViewAllParam> kViewAllGroups[] = {{1, kViewAllRows}};
constexpr SettingsTable<_tagViewAllParam> kViewAllTable{"ViewAllParam", kViewAllGroups, &ViewAllDefaults};

// [SterParam]
_tagSterParam SterDefaults() { return {.TChnl = 0, .fTd = 121, .fZ = 10, .fTtrip = 0, .fFLo = 0, .fFHigh = 30}; }
// Digits beyond the second are lost on saving: 121.256 is written as "121.26" and comes back as
// that.
constexpr int kSterDecimals = 2;
// Only TChnl has a bound, and only a lower one: -3 reads as 0, while a large index passes through,
// so its user must still compare it with the number of channels.
constexpr SterRow kSterRows[] = {
    // A negative index would point before the first channel.
    SterRow::Int("TChnl", SETTING_MEMBER(TChnl), {.low = 0}),
    SterRow::Real("fTd", SETTING_MEMBER(fTd), kSterDecimals),
    SterRow::Real("fZ", SETTING_MEMBER(fZ), kSterDecimals),
    SterRow::Real("fTtrip", SETTING_MEMBER(fTtrip), kSterDecimals),
    SterRow::Real("fFLo", SETTING_MEMBER(fFLo), kSterDecimals),
    SterRow::Real("fFHigh", SETTING_MEMBER(fFHigh), kSterDecimals),
};
constexpr SettingGroup<_tagSterParam> kSterGroups[] = {{1, kSterRows}};
constexpr SettingsTable<_tagSterParam> kSterTable{"SterParam", kSterGroups, &SterDefaults};

// [LabelParam]
_tagLabelParam LabelDefaults() { return {.TimeType = 0, .ChnlType = 0}; }
constexpr LabelRow kLabelRows[] = {
    LabelRow::Int("TimeType", SETTING_MEMBER(TimeType)),
    LabelRow::Int("ChnlType", SETTING_MEMBER(ChnlType)),
};
constexpr SettingGroup<_tagLabelParam> kLabelGroups[] = {{1, kLabelRows}};
constexpr SettingsTable<_tagLabelParam> kLabelTable{"LabelParam", kLabelGroups, &LabelDefaults};

}  // namespace

// The fallback argument is evaluated before the read, so EnsureUserDataFolder runs on every call,
// even when the key is present.
std::string GetLastDir() {
    return platform::ProfileReadString(ConfigFilePath(), "FileSet", "LastDir", EnsureUserDataFolder());
}

app_settings::SettingsWrite SaveLastDir(const std::string& path) {
    // Kept in a variable so that the result names the same file that was written.
    const std::string file = ConfigFilePath();
    return app_settings::WriteOf(file, platform::ProfileWriteString(file, "FileSet", "LastDir", path));
}

// With "/data/run1.dat" stored the result is "/data". A bare file name has no parent, so it gives
// an empty text.
std::string GetLastFolder() {
    const std::filesystem::path last = GetLastDir();
    // The overload with an error code does not throw for a path that is missing or unreadable; it
    // returns false and the parent folder is taken.
    std::error_code error;
    return std::filesystem::is_directory(last, error) ? last.string() : last.parent_path().string();
}

std::string GetAccessPath() {
    return platform::ProfileReadString(ConfigFilePath(), "System", "AccessPath", EnsureUserDataFolder() + "/");
}

// Only the default gets a '/' appended here; a stored folder is returned as the profile layer
// reads it, so callers cannot count on the slash.
std::string GetSearchPath() {
    return platform::ProfileReadString(ConfigFilePath(), "FileSearch", "SearchPath", EnsureUserDataFolder() + "/");
}

app_settings::SettingsWrite SaveSearchPath(const std::string& folder) {
    const std::string file = ConfigFilePath();
    return app_settings::WriteOf(file, platform::ProfileWriteString(file, "FileSearch", "SearchPath", folder));
}

void LoadSaveParam(_tagSaveParam* param) { ReadRecord(ConfigFilePath(), kSaveTable, param); }
app_settings::SettingsWrite SaveSaveParam(const _tagSaveParam* param) {
    return WriteRecord(ConfigFilePath(), kSaveTable, param);
}

_tagEquipParam LoadEquipParam() {
    // ReadRecord overwrites this with the defaults before reading keys, so the result is complete
    // even without a file.
    _tagEquipParam param{};
    ReadRecord(ConfigFilePath(), kEquipTable, &param);
    return param;
}
// Taking a reference means the null-record failure of WriteRecord does not arise here.
app_settings::SettingsWrite SaveEquipParam(const _tagEquipParam& param) {
    return WriteRecord(ConfigFilePath(), kEquipTable, &param);
}

void LoadViewAllParam(_tagViewAllParam* param) { ReadRecord(ConfigFilePath(), kViewAllTable, param); }
app_settings::SettingsWrite SaveViewAllParam(const _tagViewAllParam* param) {
    return WriteRecord(ConfigFilePath(), kViewAllTable, param);
}

void LoadSterParam(_tagSterParam* param) { ReadRecord(ConfigFilePath(), kSterTable, param); }
app_settings::SettingsWrite SaveSterParam(const _tagSterParam* param) {
    return WriteRecord(ConfigFilePath(), kSterTable, param);
}

void LoadLabelParam(_tagLabelParam* param) { ReadRecord(ConfigFilePath(), kLabelTable, param); }
app_settings::SettingsWrite SaveLabelParam(const _tagLabelParam* param) {
    return WriteRecord(ConfigFilePath(), kLabelTable, param);
}
