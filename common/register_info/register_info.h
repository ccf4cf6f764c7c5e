#pragma once
// The body of GetRegisterInfo that every plug-in exports: analyzer plug-ins hand
// out their analyzer name and AnalyzerFactory, configuration plug-ins their
// model code and device-manager factory. It assigns the name, stores the
// factory and does nothing else (no allocation beyond the name, no check, no
// state), so a host may call it any number of times.
//
//   TAVERIC_REGISTER_INFO(AnalyzerFactory, "Recparse", CreateRecparse)
//
// defines, at namespace scope of one source file of the plug-in,
//
//   extern "C" void GetRegisterInfo(std::string& name, AnalyzerFactory* factory);
#include <string>

namespace register_info {

// The exported function's type for a factory type.
template <class Factory>
using GetRegisterInfoFn = void (*)(std::string& name, Factory* factory);

template <class Factory>
inline void Fill(std::string& name, Factory* factory, const char* nameLiteral, Factory function) {
    name = nameLiteral;
    *factory = function;
}

}  // namespace register_info

// nameLiteral must be a string literal (the empty literals around it say so to
// the compiler); the source is UTF-8, as every text the program handles.
#define TAVERIC_REGISTER_INFO(FactoryType, nameLiteral, factoryFunction)                                              \
    extern "C" __attribute__((visibility("default"))) void GetRegisterInfo(std::string& name, FactoryType* factory) { \
        ::register_info::Fill<FactoryType>(name, factory, "" nameLiteral "", factoryFunction);                        \
    }
