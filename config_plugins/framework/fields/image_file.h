#pragma once
// Configuration files that are a model's whole image, byte for byte: a file of
// any other length is another model's (or no configuration at all), and is
// refused with the lengths that tell the user so; and those reasons for every
// model's files.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin_language.h"

namespace cfg {

// The reasons a configuration file is refused for its length, said the same
// way by every plug-in and by the host: the file's length, and the one a
// file of `model` has.
//
// A file of another length than `model`'s files have (`expected`, the bytes
// a save gives).
std::string FileLengthRefusal(PluginLanguage language, std::size_t length, std::string_view model,
                              std::size_t expected);
// A file longer than the `used` bytes a configuration of `model` fills, with
// bytes behind them that are not zero.
std::string FileTailRefusal(PluginLanguage language, std::size_t length, std::string_view model, std::size_t used);

// Copies a file of exactly the image's size into the image: the bytes taken,
// or 0 with the image untouched and `reason` saying why.
int LoadImageFile(std::span<std::uint8_t> image, const char* data, unsigned length, std::string_view model,
                  PluginLanguage language, std::string& reason);

}  // namespace cfg
