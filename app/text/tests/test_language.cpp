// A language library as the program sees one: the exports of
// language_exports.h, marking what passes through them.
#include <cstdio>
#include <cstring>

#include "language_exports.h"

void GetFmtStrDown2Up(const char* src, int len, char* dest, int destSize, const char* model) {
    std::snprintf(dest, static_cast<size_t>(destSize), "%s|%d|%.*s", model, destSize, len, src);
}

void GetFmtStrUp2Down(const char* text, int unused, char* dest, int destSize, const char* model) {
    std::snprintf(dest, static_cast<size_t>(destSize), "%s|%d|%s", model, unused, text);
}

#ifndef WITHOUT_HELP_EXPORT
char* GetHelpDocFileName(char* dest, int size) {
    std::snprintf(dest, static_cast<size_t>(size), "%s", "HelpCT.chm");
    return dest;
}
#endif
