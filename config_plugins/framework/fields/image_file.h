#pragma once
// Configuration files that are a model's whole image, byte for byte: a file of
// any other length is another model's (or no configuration at all), and is
// refused with the lengths that tell the user so.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plugin_language.h"

namespace cfg {

// Why a file of `length` bytes is no configuration of `model`, whose files
// hold `expected` bytes, in the build's language.
std::string FileLengthRefusal(PluginLanguage language, std::size_t length, std::string_view model,
                              std::size_t expected);

// Copies a file of exactly the image's size into the image: the bytes taken,
// or 0 with the image untouched and `reason` saying why.
int LoadImageFile(std::span<std::uint8_t> image, const char* data, unsigned length, std::string_view model,
                  PluginLanguage language, std::string& reason);

}  // namespace cfg
