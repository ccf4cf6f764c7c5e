/*
 * Turns the outcome of a settings write into what the user sees: a failed write is worded from its
 * path and errno and shown as a warning, a successful one passes silently.
 */
#include "settings/settings_write.h"

#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace app_settings {

std::string SettingsNotWrittenText(const SettingsWrite& write) {
    return app_text::FormatText(app_text::LoadString(app_text::IDS_SETTINGS_NOT_WRITTEN),
                                {write.path, app_text::SystemErrorText(write.error)});
}

bool TellIfNotWritten(const SettingsWrite& write) {
    if (write.Written()) return true;
    app_text::UserPrompt().Warn(SettingsNotWrittenText(write), app_text::LoadString(app_text::IDS_ERROR));
    return false;
}

}  // namespace app_settings
