/*
 * Checks how a language is chosen and what follows from it. The name in the language file decides
 * first, and an empty one hands over to the locale variables; the result selects the suffix of the
 * text keys and the name of the language library. The tests set those variables through a guard
 * object that puts the old values back, because the environment is shared by the whole process.
 */
#include "settings/language_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "fresh_settings.h"
#include "platform/folders.h"
#include "python_ini.h"
#include "settings/settings_files.h"

namespace {

TEST(LanguageChoice, LocaleNamesChooseALanguage) {
    // Taiwan, Hong Kong, Macau and the Hant script give Hantlang, and other zh locales give
    // Chinese. The part before the underscore must be exactly zh, so zhx_CN falls to English like
    // any other language, and so does the empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"zh_TW.UTF-8", "Hantlang"}, {"zh_HK.UTF-8", "Hantlang"}, {"zh_MO", "Hantlang"},     {"zh_Hant_TW", "Hantlang"},
        {"zh_CN.UTF-8", "Chinese"},  {"zh_SG.GBK", "Chinese"},    {"zh", "Chinese"},         {"zh.UTF-8", "Chinese"},
        {"en_US", "English"},        {"en_US.UTF-8", "English"},  {"de_DE@euro", "English"}, {"C", "English"},
        {"C.UTF-8", "English"},      {"POSIX", "English"},        {"", "English"},           {"zhx_CN", "English"},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageNameForLocale(locale), language) << locale;
}

TEST(LanguageChoice, LanguageNamesSelectTheirKeys) {
    // Names are matched exactly, case included: hantlang in lower case is as unknown as French,
    // and unknown names take the English keys.
    const std::pair<const char*, const char*> cases[] = {
        {"Hantlang", "_tw"}, {"Chinese", "_cn"},  {"English", "_en"},
        {"", "_en"},         {"hantlang", "_en"}, {"French", "_en"},
    };
    for (const auto& [name, suffix] : cases) EXPECT_EQ(LanguageKeySuffix(name), suffix) << name;
}

// Sets or clears the locale variables for one test and restores them after.
class LocaleEnvironment {
public:
    // For each variable nullopt means unset and an empty string means set but empty, two states
    // that the lookup has to treat alike and the cases tell apart.
    LocaleEnvironment(std::optional<std::string> all, std::optional<std::string> messages,
                      std::optional<std::string> lang) {
        const std::optional<std::string>* values[] = {&all, &messages, &lang};
        for (int i = 0; i < 3; ++i) {
            const char* old = std::getenv(kNames[i]);
            // The old value is copied before Set runs, because the pointer from getenv may no
            // longer be valid once the variable changes.
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(kNames[i], *values[i]);
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i]);
    }
    // A copy would restore the variables a second time, possibly after another guard had set them.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[3];
};

// The order is LC_ALL, LC_MESSAGES, LANG, and an empty variable is passed over. In the second case
// LC_ALL is empty, so zh_CN in LC_MESSAGES wins over zh_TW in LANG and gives Chinese.
TEST(LanguageChoice, SystemLanguageFollowsTheFirstSetLocaleVariable) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* expected;
    };
    const Case cases[] = {
        {"zh_TW.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", "Hantlang"}, {"", "zh_CN.UTF-8", "zh_TW.UTF-8", "Chinese"},
        {std::nullopt, std::nullopt, "zh_HK.UTF-8", "Hantlang"},   {std::nullopt, "", "en_GB.UTF-8", "English"},
        {std::nullopt, std::nullopt, std::nullopt, "English"},
    };
    for (const Case& c : cases) {
        // Made inside the loop so that each case starts from the original variables.
        LocaleEnvironment environment(c.all, c.messages, c.lang);
        EXPECT_EQ(SystemLanguageName(), c.expected)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
}

using LanguageFile = settings_tests::FreshSettings;

void WriteLanguageIni(const std::string& language) {
    settings_tests::WriteFile(app_settings::LanguageFilePath(),
                              "[LanguageSet]\nLanguage=" + language +
                                  "\n[AppSet]\n"
                                  "MainTitle_en=Recorder Studio\nMainTitle_cn=记录仪软件\nMainTitle_tw=記錄儀軟體\n"
                                  "BKWndText_en=Welcome\nBKWndText_cn=欢迎\nBKWndText_tw=歡迎\n");
}

TEST_F(LanguageFile, TextsFollowTheNamedOrTheSystemLanguage) {
    struct Case {
        const char* language;
        const char* locale;
        const char* title;
        const char* background;
        const char* library;
    };
    // Texts and library part ways for an unknown name: Klingon reads the English keys, yet its
    // library path keeps the name Klingon. The locale plays no part there, though it is zh_TW.
    const Case cases[] = {
        {"Hantlang", "en_US.UTF-8", "記錄儀軟體", "歡迎", "Hantlang"},
        {"Chinese", "zh_TW.UTF-8", "记录仪软件", "欢迎", "Chinese"},
        {"English", "zh_CN.UTF-8", "Recorder Studio", "Welcome", "English"},
        {"Klingon", "zh_TW.UTF-8", "Recorder Studio", "Welcome", "Klingon"},
        {"", "zh_TW.UTF-8", "記錄儀軟體", "歡迎", "Hantlang"},
        {"", "zh_CN.GB2312", "记录仪软件", "欢迎", "Chinese"},
        {"", "C", "Recorder Studio", "Welcome", "English"},
        // A name that leads out of the Language folder is no library name.
        {"../../tmp/evil", "zh_CN.UTF-8", "记录仪软件", "欢迎", "Chinese"},
        {"..", "C", "Recorder Studio", "Welcome", "English"},
    };
    for (const Case& c : cases) {
        WriteLanguageIni(c.language);
        LocaleEnvironment environment(c.locale, std::nullopt, std::nullopt);
        // The stored name is returned as it is, even when the library path refuses it and the
        // system language is used instead.
        EXPECT_EQ(GetLanguageName(), c.language);
        EXPECT_EQ(GetMainTitle(), c.title) << c.language << " " << c.locale;
        EXPECT_EQ(GetBackgroundText(), c.background) << c.language << " " << c.locale;
        EXPECT_EQ(GetLanguageLibraryPath(), platform::ProgramFolder() + "Language/" + c.library + ".so")
            << c.language << " " << c.locale;
    }
}

TEST_F(LanguageFile, MissingFileGivesNoNameAndEmptyTexts) {
    LocaleEnvironment environment("zh_TW.UTF-8", std::nullopt, std::nullopt);
    EXPECT_EQ(GetLanguageName(), "");
    EXPECT_EQ(GetMainTitle(), "");
    EXPECT_EQ(GetBackgroundText(), "");
    // The library still follows the system language when there is no file, while the texts stay
    // empty because they have no default wording.
    EXPECT_EQ(GetLanguageLibraryPath(), platform::ProgramFolder() + "Language/Hantlang.so");
}

TEST_F(LanguageFile, TitlesAreCutAfter127Characters) {
    std::string title;
    for (int i = 0; i < 130; ++i) title += "題";
    settings_tests::WriteFile(app_settings::LanguageFilePath(),
                              "[LanguageSet]\nLanguage=Hantlang\n[AppSet]\nMainTitle_tw=" + title + "\n");
    // The limit counts characters and not bytes: this one takes 3 bytes in UTF-8, so of the 390
    // bytes in the file 127 * 3 = 381 are kept.
    EXPECT_EQ(GetMainTitle(), title.substr(0, 127 * std::string("題").size()));
}

}  // namespace
