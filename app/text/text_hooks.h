#pragma once
// Conversions between instrument texts (GBK bytes in fixed fields) and display
// texts (UTF-8), through hooks that a language library may replace at start-up
// (a Traditional Chinese build maps the texts as it converts). Until then, and
// after a reset, the built-in conversions of builtin_text_hooks.h apply.
//
// The hooks are installed once at start-up, before other threads run; the
// calls below may then come from any thread.
#include <string>

#include "language_exports.h"

namespace app_text {

using Down2UpHook = decltype(&GetFmtStrDown2Up);
using Up2DownHook = decltype(&GetFmtStrUp2Down);
using HelpDocFileNameHook = decltype(&GetHelpDocFileName);

// The room the down-to-up hook gets: 128 double-byte GBK characters (256
// bytes) become at most 384 bytes of UTF-8, plus the zero.
inline constexpr int kDisplayTextBufferSize = 385;
// The room the help-file name hook gets.
inline constexpr int kHelpDocFileNameBufferSize = 260;

// Installs the hooks; a null pointer puts the built-in one back.
void InstallTextHooks(Down2UpHook down2Up, Up2DownHook up2Down, HelpDocFileNameHook helpDocFileName);

// Binds the three exports of a language library opened with dlopen and
// installs them. When one of them is missing nothing is installed and the
// result is false (the program then refuses the library).
bool InstallLanguageLibraryHooks(void* libraryHandle);

// The display text of `len` bytes of instrument text (names, units, aliases
// from an instrument or a file). `model` is the instrument's model text.
std::string FormatStrDown2Up(const char* src, int len, const std::string& model);

// Writes the display text as instrument text into the fixed field `dest` of
// `destSize` bytes: zeroed first, then filled by the hook, which never writes
// past the field and cuts at a whole GBK character. `len` is handed to the
// hook as it stands.
void FormatStrUp2Down(const std::string& text, int len, char* dest, int destSize, const std::string& model);

// The help file's name (UTF-8), as the hook gives it.
std::string HelpDocFileName();

}  // namespace app_text
