#pragma once
// The two exports of a configuration plug-in, written once:
//
//   TAVERIC_CONFIG_PLUGIN("T6BS776", "T6BS", CreateDevManager)
//   TAVERIC_CONFIG_PLUGIN_ICONS("K04T77x", "K04", 5022, 5018, CreateDevManager)
//
// at namespace scope of one source file defines GetRegisterInfo (the model
// code and the factory) and GetDllIcon (the model code and the build's icon,
// a tile with the short text in the picture of the icon resource the build
// carries: 5018 unless the English and the Chinese build name their own).

#include <QIcon>
#include <string>

#include "dev_manager_interface.h"
#include "register_info/register_info.h"
#include "text_table.h"

namespace cfg {

// The icon resources the builds carry, each its own picture.
inline constexpr int kIcon5018 = 5018;
inline constexpr int kIcon5022 = 5022;

QIcon PluginIcon(const char* text, int resource = kIcon5018);

}  // namespace cfg

#define TAVERIC_CONFIG_PLUGIN(modelLiteral, iconText, factoryFunction)                      \
    TAVERIC_REGISTER_INFO(DevManagerFactory, modelLiteral, factoryFunction)                 \
    extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) { \
        name = "" modelLiteral "";                                                          \
        return ::cfg::PluginIcon(iconText);                                                 \
    }

#define TAVERIC_CONFIG_PLUGIN_ICONS(modelLiteral, iconText, englishIcon, chineseIcon, factoryFunction) \
    TAVERIC_REGISTER_INFO(DevManagerFactory, modelLiteral, factoryFunction)                            \
    extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) {            \
        name = "" modelLiteral "";                                                                     \
        const bool english = ::cfg::BuildTexts().language == ::cfg::PluginLanguage::kEnglish;          \
        return ::cfg::PluginIcon(iconText, english ? englishIcon : chineseIcon);                       \
    }
