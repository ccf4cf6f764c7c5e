#include "name_language.h"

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

int WriteTextField(const std::string& utf8, void* out, int width) {
    if (out == nullptr || width <= 0) return 0;
    platform::WriteGbkField(utf8, static_cast<char*>(out), static_cast<size_t>(width));
    return width;
}

}  // namespace qz_kit
