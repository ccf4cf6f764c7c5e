#pragma once
// SoftInfo.ini in the product folder of the user's application-data folder.
#include "settings/settings_write.h"

// [Function] MultiMode: 0 single-device mode (the default), 1 multi-device mode.
int ReadMultiMode();

// Writes [Function] MultiMode with "%d", creating the product folder first.
app_settings::SettingsWrite WriteMultiMode(int mode);
