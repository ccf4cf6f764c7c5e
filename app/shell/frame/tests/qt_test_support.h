#pragma once
#include <filesystem>
#include <string>

#include "qt_test.h"
#include "settings/app_folders.h"
#include "settings/settings_files.h"
#include "shell/frame/core/program_texts.h"
#include "shell/frame/core/recent_files.h"

namespace frame_test {

// Offscreen Qt with the program's texts in the lookup, as start-up has them,
// and each test started as on a fresh installation: the settings files and
// the device database that an earlier test of the process wrote are gone.
class QtTest : public testing_support::QtTest<> {
protected:
    static void SetUpTestSuite() {
        testing_support::QtTest<>::SetUpTestSuite();
        frame::RegisterProgramTexts();
    }
    // Before the fixture's own preparations, which may write settings again.
    QtTest() {
        for (const std::string& file :
             {app_settings::ConfigFilePath(), app_settings::LanguageFilePath(), app_settings::ViewDefFilePath(),
              GetAppDataFolder() + "SoftInfo.ini", GetDeviceDatabasePath(), frame::RecentFilesProfilePath()}) {
            std::filesystem::remove(file);
        }
    }
};

using testing_support::WaitFor;

}  // namespace frame_test
