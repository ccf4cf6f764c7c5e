#pragma once
// The default display settings in XViewDef.ini [ViewDef] beside the program.
#include "settings/settings_write.h"
#include "view_def/view_def.h"

// Fills the record from the file, each missing key with its default
// (DefaultViewDef()). Values that would break a chart are brought into range:
// line width at least 1, pen style 0 .. 4, decimals 0 .. 6, scale channel
// 0 .. 199, tick counts 1 .. 3000, time grid spacing at least 1, bar rows 1 .. 6
// and columns 1 .. 12. Reals are rounded to single precision. Null: nothing.
void LoadViewDefaults(_tagViewDef* def);

// Writes every key in record order: integers with "%d", the main scale range,
// each line value and each scale range with their own decimals, the circle
// range with three. Null: nothing.
// A failure says which file and why; the file is then unchanged.
app_settings::SettingsWrite SaveViewDefaults(const _tagViewDef* def);
