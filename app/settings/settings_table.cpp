/*
 * Turns a row's key pattern into a key: "Note%d" with index 0 gives "Note1".
 */
#include "settings/settings_table.h"

namespace app_settings {

std::string SettingKey(const char* pattern, int index) {
    std::string key = pattern;
    const size_t at = key.find("%d");
    if (at != std::string::npos) key.replace(at, 2, std::to_string(index + 1));
    return key;
}

}  // namespace app_settings
