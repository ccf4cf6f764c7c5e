/*
 * Hands a file to the platform's whole-image copy and, when that takes nothing, words the refusal
 * in the plug-in's language.
 */
#include "image_file.h"

#include "platform/whole_image.h"
#include "text_table.h"

namespace cfg {

std::string FileLengthRefusal(PluginLanguage language, std::size_t length, std::string_view model,
                              std::size_t expected) {
    // Both wordings number their places alike (%1 the length, %2 the model, %3 the expected
    // bytes), so one argument list serves either language.
    const char* pattern = language == PluginLanguage::kChinese
                              ? "文件有 %1 字节，%2 组态应有 %3 字节。"
                              : "The file holds %1 bytes; a %2 configuration holds %3.";
    return Filled(pattern, {std::to_string(length), model, std::to_string(expected)});
}

std::string FileTailRefusal(PluginLanguage language, std::size_t length, std::string_view model, std::size_t used) {
    const char* pattern = language == PluginLanguage::kChinese
                              ? "文件有 %1 字节；%2 组态只有 %3 字节，其后全为零，本文件其后却有非零字节。"
                              : "The file holds %1 bytes; a %2 configuration holds %3, and only zeros behind them, "
                                "but this file holds other bytes there.";
    return Filled(pattern, {std::to_string(length), model, std::to_string(used)});
}

int LoadImageFile(std::span<std::uint8_t> image, const char* data, unsigned length, std::string_view model,
                  PluginLanguage language, std::string& reason) {
    const int taken = platform::LoadWholeImage(image, data, length);
    // The image's own size is the expected length. With null data there is no file to describe, so
    // reason stays as the caller left it.
    if (taken == 0 && data != nullptr) reason = FileLengthRefusal(language, length, model, image.size());
    return taken;
}

}  // namespace cfg
