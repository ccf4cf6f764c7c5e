#pragma once
// Texts the charts copy: built whole in code page 936 first, then put on the
// clipboard in one step, so that a failure never leaves the clipboard empty.
// Programs that ask for GBK text get the bytes as built; all others get the
// same text in Unicode.
#include <string>

namespace views {

inline constexpr const char* kGbkTextMime = "text/plain;charset=GBK";

// Does nothing with an empty text.
void PutTextOnClipboard(const std::string& gbk);

}  // namespace views
