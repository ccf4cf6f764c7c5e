// Hantlang's exports: the text functions of the language-library contract
// over the conversions of text_conversion.h, every write bounded by the
// caller's size and terminated, and the Traditional resource table.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "language_exports.h"
#include "platform/codepage.h"
#include "text_conversion.h"
#include "traditional_texts.h"

namespace {

std::string_view Text(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// The first `length` bytes of `text` and a zero into dest (length < its size).
void WriteTerminated(std::string_view text, size_t length, char* dest) {
    std::memcpy(dest, text.data(), length);
    dest[length] = '\0';
}

}  // namespace

extern "C" {

void GetFmtStrDown2Up(const char* src, int len, char* dest, int destSize, const char* model) {
    if (dest == nullptr || destSize <= 0) return;
    const std::string_view field = src != nullptr && len > 0 ? std::string_view(src, static_cast<size_t>(len)) : "";
    const std::string display = hantlang::DisplayText(field, Text(model));
    WriteTerminated(display, platform::Utf8PrefixLength(display, static_cast<size_t>(destSize) - 1), dest);
}

void GetFmtStrUp2Down(const char* text, int /*unused*/, char* dest, int destSize, const char* model) {
    if (dest == nullptr || destSize <= 0) return;
    const std::string gbk = hantlang::InstrumentText(Text(text), Text(model));
    WriteTerminated(gbk, platform::GbkPrefixLength(gbk, static_cast<size_t>(destSize) - 1), dest);
}

char* GetHelpDocFileName(char* dest, int size) {
    if (dest == nullptr || size <= 0) return dest;
    const std::string_view name = hantlang::kHelpDocFileName;
    WriteTerminated(name, std::min(name.size(), static_cast<size_t>(size) - 1), dest);
    return dest;
}

const TavericResourceEntry* GetResourceTable(int* count) {
    const auto texts = hantlang::TraditionalTexts();
    if (count != nullptr) *count = static_cast<int>(texts.size());
    return texts.data();
}

}  // extern "C"
