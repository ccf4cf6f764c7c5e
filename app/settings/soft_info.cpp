#include "settings/soft_info.h"

#include "platform/folders.h"
#include "platform/profile.h"
#include "settings/app_folders.h"

int ReadMultiMode() {
    return platform::ProfileReadInt(platform::JoinPath(GetAppDataPath(), "SoftInfo.ini"), "Function", "MultiMode", 0);
}

void WriteMultiMode(int mode) {
    platform::ProfileWriteInt(GetAppDataFolder() + "SoftInfo.ini", "Function", "MultiMode", mode);
}
