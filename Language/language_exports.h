#pragma once
// What a language library exports. The main program loads the library named
// after the user's language from its Language/ folder and binds these by name
// with dlsym: the three text functions replace its built-in text conversions
// (a library lacking one of them is refused and the program does not start);
// GetResourceTable, when present, gives the library's resource texts, which
// the program asks before its own under the same ids. A language library
// includes this header and defines the functions; the declarations give them
// default visibility in a library built with hidden visibility.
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

// The kinds of resource text.
enum TavericResourceKind {
    kTavericResourceString = 0,      // a string of the string table: id = string id
    kTavericResourceMenuItem = 1,    // a menu item: dialog = menu id (0: the main window's), id = command id
    kTavericResourceDialogText = 2,  // a dialog's text: dialog = dialog id, id = control id (0: the caption)
};

// One resource text. `dialog` is 0 except for dialog texts and the items of
// menus other than the main window's; `text` is UTF-8,
// zero-terminated, owned by the library.
struct TavericResourceEntry {
    int kind;
    int dialog;
    int id;
    const char* text;
};

// The library's entries and their number; the table lives as long as the library.
TAVERIC_LANGUAGE_EXPORT const TavericResourceEntry* GetResourceTable(int* count);

}  // extern "C"

// The names the program binds.
inline constexpr const char* kTavericDown2UpExport = "GetFmtStrDown2Up";
inline constexpr const char* kTavericUp2DownExport = "GetFmtStrUp2Down";
inline constexpr const char* kTavericHelpDocFileNameExport = "GetHelpDocFileName";
inline constexpr const char* kTavericResourceTableExport = "GetResourceTable";
