#pragma once
// The program's own sections of Config.ini beside the program. Each reader
// fills its record with the section's defaults for missing keys and never
// fails; a missing file gives the defaults. (The link sections ComParm,
// SerialParm and Enthernet belong to Wirelink.)
#include <string>

#include "settings/settings_write.h"

// [SaveParam]: saving of history files.
struct _tagSaveParam {
    int Autoflag;          // timed automatic saving on (1) or off (0)
    int AutoTime;          // hour of the day of the automatic save
    std::string SavePath;  // folder of history files saved at stop
};

// [EquipParm]: the settings a new instrument starts with.
struct _tagEquipParam {
    int Addr;
    int BreakType;
    int ReadInt;
    int Status;
    int ReadFrq;
    int BKClr;  // COLORREF
};

// [ViewAllParam]: the overall display. Its rows and columns are each
// kViewAllCountMin .. kViewAllCountMax; the reader clamps them.
inline constexpr int kViewAllCountMin = 1;
inline constexpr int kViewAllCountMax = 20;
struct _tagViewAllParam {
    int NumH;  // rows of cells per page, 1 .. 20
    int NumV;  // cells per row, 1 .. 20
    int ValClr;
    int ValAlmClr;
    int BKClr;
    int BKAlmClr;
};

// [SterParam]: the sterilization (F0) report.
struct _tagSterParam {
    int TChnl;  // index of the temperature channel, not negative
    double fTd;
    double fZ;
    double fTtrip;
    double fFLo;
    double fFHigh;
};

// [LabelParam]: the label manager.
struct _tagLabelParam {
    int TimeType;
    int ChnlType;
};

// [FileSet] LastDir: the last opened file or folder; the user's data folder
// (GetUserDataFolderPath) by default, created then.
std::string GetLastDir();
app_settings::SettingsWrite SaveLastDir(const std::string& path);
// The folder the program's save dialogs start in: GetLastDir() where it is a
// folder, else the folder of the file it names.
std::string GetLastFolder();

// [System] AccessPath: initial folder of the configuration package dialogs;
// the user's data folder with a trailing '/' by default, created then.
std::string GetAccessPath();

// [FileSearch] SearchPath: the folder the file search starts in; the user's
// data folder with a trailing '/' by default, created then.
std::string GetSearchPath();
app_settings::SettingsWrite SaveSearchPath(const std::string& folder);

// Each section has one reader and one writer over the same table of keys. The
// readers do nothing when given a null record; the writers write every key of
// the record, integers with "%d", and say which file could not be written and
// why (the file is then unchanged; EINVAL for a null record).

// The default SavePath is the user's data folder (GetUserDataFolderPath) with a
// trailing '/'; reading it does not create the folder.
void LoadSaveParam(_tagSaveParam* param);
app_settings::SettingsWrite SaveSaveParam(const _tagSaveParam* param);

_tagEquipParam LoadEquipParam();
app_settings::SettingsWrite SaveEquipParam(const _tagEquipParam& param);

void LoadViewAllParam(_tagViewAllParam* param);
app_settings::SettingsWrite SaveViewAllParam(const _tagViewAllParam* param);

// The reals are decimal texts rounded to single precision, written with two
// decimals.
void LoadSterParam(_tagSterParam* param);
app_settings::SettingsWrite SaveSterParam(const _tagSterParam* param);

void LoadLabelParam(_tagLabelParam* param);
app_settings::SettingsWrite SaveLabelParam(const _tagLabelParam* param);
