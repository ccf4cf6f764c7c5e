/*
 * Keeps one number in SoftInfo.ini; the read builds its path with GetAppDataPath, which makes no
 * folder, so asking for the mode leaves the disk untouched.
 */
#include "settings/soft_info.h"

#include "platform/folders.h"
#include "platform/profile.h"
#include "settings/app_folders.h"

int ReadMultiMode() {
    return platform::ProfileReadInt(platform::JoinPath(GetAppDataPath(), "SoftInfo.ini"), "Function", "MultiMode", 0);
}

app_settings::SettingsWrite WriteMultiMode(int mode) {
    const std::string file = GetAppDataFolder() + "SoftInfo.ini";
    return app_settings::WriteOf(file, platform::ProfileWriteInt(file, "Function", "MultiMode", mode));
}
