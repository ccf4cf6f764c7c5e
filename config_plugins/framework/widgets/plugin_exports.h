#pragma once
// The two exports of a configuration plug-in, written once:
//
//   TAVERIC_CONFIG_PLUGIN("K04T77x", "K04", CreateDevManager)
//
// at namespace scope of one source file defines GetRegisterInfo (the model
// code and the factory) and GetDllIcon (the model code and the build's icon,
// a tile with the short text).
#include <QIcon>
#include <string>

#include "dev_manager_interface.h"
#include "register_info/register_info.h"

namespace cfg {

QIcon PluginIcon(const char* text);

}  // namespace cfg

#define TAVERIC_CONFIG_PLUGIN(modelLiteral, iconText, factoryFunction)                      \
    TAVERIC_REGISTER_INFO(DevManagerFactory, modelLiteral, factoryFunction)                 \
    extern "C" __attribute__((visibility("default"))) QIcon GetDllIcon(std::string& name) { \
        name = "" modelLiteral "";                                                          \
        return ::cfg::PluginIcon(iconText);                                                 \
    }
