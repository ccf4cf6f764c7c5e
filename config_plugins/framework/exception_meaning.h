#pragma once
// What an instrument's exception reply means, for every text that tells the
// user of one (the plug-ins of every family and their host), in a build's
// language: the Modbus standard's meaning of the codes it defines, and for any
// other code a sentence saying the standard does not define it, so that no
// reason ever names a code without a meaning.
#include <string>

#include "plugin_language.h"

namespace cfg {

// `code` is the exception reply's code byte (only its low byte counts).
std::string ExceptionMeaning(int code, PluginLanguage language);

}  // namespace cfg
