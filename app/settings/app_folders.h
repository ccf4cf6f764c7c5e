#pragma once
// The program's folders.
#include <string>

// The folder of the running program, with a trailing '/'. Config.ini,
// Language.ini and XViewDef.ini lie here.
std::string GetModuleFolder();

// The product folder in the user's application-data folder ("…/QVX"), without
// a trailing '/'; not created.
std::string GetAppDataPath();

// GetAppDataPath(), created when it is missing, with a trailing '/'. It holds
// SoftInfo.ini, the device database and the saved instrument configurations.
std::string GetAppDataFolder();

// The device database, EquipList.VLB in the product folder (the folder is
// created when missing).
std::string GetDeviceDatabasePath();

// The user's data folder, "Data" in the product folder, without a trailing
// '/'; not created. Backups, uploaded files, the live stores and, unless the
// save settings say otherwise, the history files saved at a stop lie here: a
// folder the user can write wherever the program is installed.
std::string GetUserDataFolderPath();

// GetUserDataFolderPath(), created when it is missing: where the open,
// export, save-range, search and package dialogs start until the user has
// chosen a folder of their own.
std::string EnsureUserDataFolder();

// Whether the path names the user's data folder (with or without a trailing '/').
bool IsUserDataFolder(const std::string& path);
