#pragma once
// What became of writing a settings file. Every writer of the program's
// settings gives this, so that whoever tells the user about the write can say
// which file failed and why, and never that it was done.
#include <string>

#include "platform/write_result.h"

namespace app_settings {

struct SettingsWrite {
    std::string path;
    int error = 0;  // errno; 0 when the file was written

    bool Written() const { return error == 0; }
    explicit operator bool() const { return Written(); }
};

inline SettingsWrite WriteOf(std::string path, platform::WriteResult result) { return {std::move(path), result.error}; }

// The message of a write that failed: the file, that the settings were not
// kept, and the system's reason.
std::string SettingsNotWrittenText(const SettingsWrite& write);

// Warns through the program's prompt when the write failed; whether it was
// written.
bool TellIfNotWritten(const SettingsWrite& write);

}  // namespace app_settings
