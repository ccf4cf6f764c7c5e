// The tables of every configuration plug-in agree (controls show their fields,
// fields lie inside their records, every text and list exists in both
// builds, no control number twice), every plug-in in bin/ConfigPlugins is one
// of them in both builds, and the check finds what it is there to find.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "dev_manager_interface.h"
#include "plugin_registry.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// A T-series model's tables are read through its page list, so a kind it
// lists that nobody registered fails here too.
TEST(PluginTables, EveryPluginsTablesAgree) {
    ASSERT_FALSE(RegisteredPlugins().empty());
    for (const RegisteredPlugin& plugin : RegisteredPlugins()) {
        // A model whose family has no pages yet says so by naming no tables.
        if (plugin.tables == nullptr) continue;
        const cfg::PluginTables tables = plugin.tables();
        EXPECT_EQ(tables.model, plugin.model);
        EXPECT_FALSE(tables.pages.empty()) << plugin.model;
        const auto problems = cfg::CheckTables(tables, plugin.english(), plugin.chinese());
        EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
}

// A Chinese build says every reason, question and message in Chinese (a
// control's label may stay the instrument's own English).
TEST(PluginTables, EveryChineseBuildSaysItsMessagesInChinese) {
    for (const RegisteredPlugin& plugin : RegisteredPlugins()) {
        if (!plugin.chineseBuild) continue;
        const cfg::PluginTables tables =
            plugin.tables != nullptr ? plugin.tables() : cfg::PluginTables{plugin.model, {}};
        const auto untranslated = cfg::UntranslatedMessages(tables, plugin.english(), plugin.chinese());
        EXPECT_TRUE(untranslated.empty()) << Joined(untranslated);
    }
}

TEST(PluginTables, EveryBuiltPluginIsRegisteredInItsBuilds) {
    std::set<std::string> expected;
    for (const RegisteredPlugin& plugin : RegisteredPlugins()) {
        if (plugin.englishBuild) expected.insert(std::string(plugin.model) + "_en.so");
        if (plugin.chineseBuild) expected.insert(std::string(plugin.model) + "_cn.so");
    }
    std::set<std::string> built;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TAVERIC_BIN_DIR) + "/ConfigPlugins")) {
        const std::string name = entry.path().filename().string();
        built.insert(name);
        void* handle = dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << name << ": " << dlerror();
        const auto registerInfo = reinterpret_cast<GetRegisterInfoFn>(dlsym(handle, cfg::kGetRegisterInfoExport));
        ASSERT_NE(registerInfo, nullptr) << name;
        EXPECT_NE(dlsym(handle, cfg::kGetDllIconExport), nullptr) << name;
        std::string model;
        DevManagerFactory factory = nullptr;
        registerInfo(model, &factory);
        EXPECT_TRUE(name == model + "_en.so" || name == model + "_cn.so") << name << " says it is " << model;
        EXPECT_NE(factory, nullptr) << name;
        dlclose(handle);
    }
    EXPECT_EQ(built, expected);
}

// A page whose rows get wrong what the check is for.
struct Faulty {};
constexpr cfg::Control<Faulty> kFaultyRows[] = {
    {.id = 1,
     .kind = cfg::ControlKind::Combo,
     .label = 10,
     .field = {.show = cfg::Show::Number, .type = cfg::Stored::U16, .offset = 0}},  // a number in a combo
    {.id = 2,
     .kind = cfg::ControlKind::NumEdit,
     .label = 99,                                                                   // text 99 nowhere
     .field = {.show = cfg::Show::Number, .type = cfg::Stored::S32, .offset = 6}},  // past the 8 bytes
    {.id = 2, .kind = cfg::ControlKind::Button, .text = 11},                        // number 2 again
    {.id = 3,
     .kind = cfg::ControlKind::Combo,
     .field =
         {.show = cfg::Show::Option, .type = cfg::Stored::U8, .offset = 1, .optionsId = 7}},  // list only in English
    {.id = 4,
     .kind = cfg::ControlKind::Edit,
     .field =
         {.show = cfg::Show::Text, .type = cfg::Stored::Text, .offset = 2, .record = 1, .bytes = 4}},  // no record 1
    {.id = 5,
     .kind = cfg::ControlKind::NumEdit,
     .field =
         {.show = cfg::Show::Number, .type = cfg::Stored::U8, .offset = 0, .bit = 6, .bits = 3}},  // bits past the byte
};

constexpr std::string_view kItems[] = {"a"};
constexpr cfg::TextEntry kEnglishTexts[] = {{10, "Ten"}, {11, "Eleven"}, {100, "Caption"}};
constexpr cfg::TextEntry kChineseTexts[] = {{10, "十"}, {100, "标题"}};
constexpr cfg::ListEntry kEnglishLists[] = {{7, kItems}};

TEST(PluginTables, TheCheckFindsEachKindOfFault) {
    const cfg::TextTable english{cfg::PluginLanguage::kEnglish, kEnglishTexts, kEnglishLists};
    const cfg::TextTable chinese{cfg::PluginLanguage::kChinese, kChineseTexts, {}};
    const cfg::PluginTables tables{"Faulty", {{0, 100, cfg::ControlsOf<Faulty>(kFaultyRows), {8}}}};
    const std::vector<std::string> expected = {
        "Faulty page 0 control 1: its kind cannot show its field",
        "Faulty page 0 control 2: text 99 missing in English",
        "Faulty page 0 control 2: text 99 missing in Chinese",
        "Faulty page 0 control 2: its field lies outside its record",
        "Faulty page 0 control 2: a second row",
        "Faulty page 0 control 2: text 11 missing in Chinese",
        "Faulty page 0 control 3: its list is missing in Chinese",
        "Faulty page 0 control 4: its record does not exist",
        "Faulty page 0 control 5: its bits lie outside its field",
    };
    EXPECT_EQ(cfg::CheckTables(tables, english, chinese), expected);

    // Label 10 may stay English; a message in English or missing may not.
    constexpr cfg::TextEntry kEnglishMessages[] = {
        {10, "Flow unit"}, {12, "The meter refused it."}, {13, "kg/h"}, {14, "Not in Chinese."}, {15, "Done!"}};
    constexpr cfg::TextEntry kChineseMessages[] = {
        {10, "Flow unit"}, {12, "The meter refused it."}, {13, "kg/h"}, {15, "完成！"}};
    const cfg::TextTable englishMessages{cfg::PluginLanguage::kEnglish, kEnglishMessages, {}};
    const cfg::TextTable chineseMessages{cfg::PluginLanguage::kChinese, kChineseMessages, {}};
    EXPECT_EQ(
        cfg::UntranslatedMessages(tables, englishMessages, chineseMessages),
        (std::vector<std::string>{"Faulty text 12 \"The meter refused it.\" has no Chinese: \"The meter refused it.\"",
                                  "Faulty text 14 \"Not in Chinese.\" has no Chinese: \"\""}));
}

}  // namespace
