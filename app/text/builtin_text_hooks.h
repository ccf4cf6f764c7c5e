#pragma once
// The text hooks in use while no language library is loaded: plain code page
// 936 conversions without any Chinese mapping or model distinction. Their
// signatures and bounds are those of the exports in language_exports.h.

namespace app_text {

void BuiltinFmtStrDown2Up(const char* src, int len, char* dest, int destSize, const char* model);
void BuiltinFmtStrUp2Down(const char* text, int unused, char* dest, int destSize, const char* model);
// "HelpCN.chm", cut to fit `size` with its zero.
char* BuiltinHelpDocFileName(char* dest, int size);

}  // namespace app_text
