#pragma once
// The three text functions a language library exports and the main program
// binds by name with dlsym when it loads the library. A language library
// includes this header and defines them; the declarations give them default
// visibility in a library built with hidden visibility.
//
// Texts: instrument texts are GBK bytes, display texts and model texts UTF-8;
// every text a function writes is zero-terminated within the size it is given,
// and none writes past that size.
#define TAVERIC_LANGUAGE_EXPORT __attribute__((visibility("default")))

extern "C" {

// Instrument text to display text: `len` bytes of `src` (the text ends at the
// first zero byte; the control bytes 0x1C and 0x1D are dropped) converted to
// UTF-8 into `dest` of `destSize` bytes, cut at a whole character. `model` is
// the instrument's model text.
TAVERIC_LANGUAGE_EXPORT void GetFmtStrDown2Up(const char* src, int len, char* dest, int destSize, const char* model);

// Display text to instrument text: the zero-terminated UTF-8 `text` as GBK
// bytes into `dest` of `destSize` bytes, cut at a whole GBK character. The
// second argument is not read.
TAVERIC_LANGUAGE_EXPORT void GetFmtStrUp2Down(const char* text, int unused, char* dest, int destSize,
                                              const char* model);

// The help file's name (GBK bytes) into `dest` of `size` bytes; returns dest.
TAVERIC_LANGUAGE_EXPORT char* GetHelpDocFileName(char* dest, int size);

}  // extern "C"

namespace app_text {

using Down2UpHook = decltype(&GetFmtStrDown2Up);
using Up2DownHook = decltype(&GetFmtStrUp2Down);
using HelpDocFileNameHook = decltype(&GetHelpDocFileName);

inline constexpr const char* kDown2UpExport = "GetFmtStrDown2Up";
inline constexpr const char* kUp2DownExport = "GetFmtStrUp2Down";
inline constexpr const char* kHelpDocFileNameExport = "GetHelpDocFileName";

}  // namespace app_text
