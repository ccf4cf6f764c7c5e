/*
 * Selects one of a text's three translations by the configured language and writes UTF-8 text as a
 * padded GBK field. PickText can return null, so a caller must test its result before making the
 * std::string that WriteTextField takes.
 */
#include "name_language.h"

#include "output_field.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/profile.h"

namespace qz_kit {
namespace {
constexpr size_t kMaxLanguageName = 260;
}

TableLanguage CurrentTableLanguage() {
    const std::string file = platform::JoinPath(platform::ProgramFolder(), "Language.ini");
    std::string name = platform::ProfileReadString(file, "LanguageSet", "Language", "Chinese");
    if (name.size() > kMaxLanguageName) name.resize(kMaxLanguageName);
    // The comparison is exact, including case: "english" matches nothing, gives kNone and so leads
    // PickText to null.
    if (name == "Chinese") return TableLanguage::kChinese;
    if (name == "English") return TableLanguage::kEnglish;
    if (name == "Hantlang") return TableLanguage::kHantlang;
    return TableLanguage::kNone;
}

const char* PickText(const LocalText& text, TableLanguage language) {
    switch (language) {
        case TableLanguage::kChinese: return text.chinese;
        case TableLanguage::kEnglish: return text.english;
        case TableLanguage::kHantlang: return text.hantlang;
        case TableLanguage::kNone: break;
    }
    return nullptr;
}

int WriteTextField(const std::string& utf8, int width, void* out, int capacity) {
    if (out == nullptr || capacity <= 0 || width <= 0) return 0;
    // Converted before the cut because width counts GBK bytes: width 16 leaves 15 for text, so
    // seven two-byte characters fit and an eighth is dropped whole.
    const std::string gbk = platform::Utf8ToGbk(utf8);
    // At full width the field still ends in a terminator.
    const size_t length = platform::GbkPrefixLength(gbk, static_cast<size_t>(width - 1));
    return WriteTextOutput(std::string_view(gbk).substr(0, length), width, out, capacity);
}

}  // namespace qz_kit
