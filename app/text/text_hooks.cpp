/*
 * Routes the text conversions through three replaceable function pointers that start at the
 * built-in hooks. The format calls load the current pointer and lend it a bounded buffer, and the
 * two that return text build a string from what was written. A language library replaces all three
 * hooks or none, and it must stay open while they are installed.
 */
#include "text/text_hooks.h"

#include <dlfcn.h>

#include <atomic>
#include <cstring>

#include "platform/codepage.h"
#include "text/builtin_text_hooks.h"

namespace app_text {
namespace {

// Each pointer is atomic by itself, but the three are not swapped as one set, so installation
// belongs before other threads start.
std::atomic<Down2UpHook> down2UpHook{&BuiltinFmtStrDown2Up};
std::atomic<Up2DownHook> up2DownHook{&BuiltinFmtStrUp2Down};
std::atomic<HelpDocFileNameHook> helpDocFileNameHook{&BuiltinHelpDocFileName};

template <typename Hook>
Hook Find(void* libraryHandle, const char* name) {
    return reinterpret_cast<Hook>(dlsym(libraryHandle, name));
}

}  // namespace

void InstallTextHooks(Down2UpHook down2Up, Up2DownHook up2Down, HelpDocFileNameHook helpDocFileName) {
    down2UpHook = down2Up != nullptr ? down2Up : &BuiltinFmtStrDown2Up;
    up2DownHook = up2Down != nullptr ? up2Down : &BuiltinFmtStrUp2Down;
    helpDocFileNameHook = helpDocFileName != nullptr ? helpDocFileName : &BuiltinHelpDocFileName;
}

bool InstallLanguageLibraryHooks(void* libraryHandle) {
    if (libraryHandle == nullptr) return false;
    const auto down2Up = Find<Down2UpHook>(libraryHandle, kTavericDown2UpExport);
    const auto up2Down = Find<Up2DownHook>(libraryHandle, kTavericUp2DownExport);
    const auto helpDocFileName = Find<HelpDocFileNameHook>(libraryHandle, kTavericHelpDocFileNameExport);
    if (down2Up == nullptr || up2Down == nullptr || helpDocFileName == nullptr) return false;
    InstallTextHooks(down2Up, up2Down, helpDocFileName);
    return true;
}

std::string FormatStrDown2Up(const char* src, int len, const std::string& model) {
    char display[kDisplayTextBufferSize] = {};
    down2UpHook.load()(src, len, display, sizeof display, model.c_str());
    // strnlen keeps the read inside the buffer even when a hook leaves no closing zero.
    return std::string(display, strnlen(display, sizeof display));
}

void FormatStrUp2Down(const std::string& text, int len, char* dest, int destSize, const std::string& model) {
    if (dest == nullptr || destSize <= 0) return;
    std::memset(dest, 0, static_cast<size_t>(destSize));
    up2DownHook.load()(text.c_str(), len, dest, destSize, model.c_str());
}

std::string HelpDocFileName() {
    char name[kHelpDocFileNameBufferSize] = {};
    helpDocFileNameHook.load()(name, sizeof name);
    // The hook's name is taken as GBK, unlike the display text above, which is already UTF-8.
    return platform::GbkToUtf8(std::string_view(name, strnlen(name, sizeof name)));
}

}  // namespace app_text
