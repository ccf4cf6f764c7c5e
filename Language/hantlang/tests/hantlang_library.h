/*
 * Resolves the shared library's exports by name at run time into typed pointers, so a test calls
 * the built library itself and not code linked into the test. A failed load or lookup leaves its
 * pointer null, hence a fixture asserts Complete() before any call. The hexadecimal helpers keep
 * expected bytes readable in case tables and failure messages.
 */
#pragma once
// The deliverable bin/Language/Hantlang.so as the program opens it, and bytes
// written as hexadecimal for tables of byte-exact cases.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "language_exports.h"

namespace hantlang_test {

inline constexpr const char* kLibraryPath = TAVERIC_BIN_DIR "/Language/Hantlang.so";

struct HantlangLibrary {
    // RTLD_NOW makes an unresolved symbol fail the load here rather than at some later call.
    HantlangLibrary() : handle(dlopen(kLibraryPath, RTLD_NOW | RTLD_LOCAL)) {
        if (handle == nullptr) return;
        down2Up = reinterpret_cast<decltype(&GetFmtStrDown2Up)>(dlsym(handle, kTavericDown2UpExport));
        up2Down = reinterpret_cast<decltype(&GetFmtStrUp2Down)>(dlsym(handle, kTavericUp2DownExport));
        helpDocFileName = reinterpret_cast<decltype(&GetHelpDocFileName)>(dlsym(handle, kTavericHelpDocFileNameExport));
        resourceTable = reinterpret_cast<decltype(&GetResourceTable)>(dlsym(handle, kTavericResourceTableExport));
    }
    // The function pointers must not be called once the library is unloaded.
    ~HantlangLibrary() {
        if (handle != nullptr) dlclose(handle);
    }
    bool Complete() const { return down2Up && up2Down && helpDocFileName && resourceTable; }

    void* handle;
    decltype(&GetFmtStrDown2Up) down2Up = nullptr;
    decltype(&GetFmtStrUp2Down) up2Down = nullptr;
    decltype(&GetHelpDocFileName) helpDocFileName = nullptr;
    decltype(&GetResourceTable) resourceTable = nullptr;
};

// "ce c2 b6 c8" as its four bytes.
inline std::string Hex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        i += 2;
    }
    return bytes;
}

// Bytes as hexadecimal, for messages.
inline std::string ToHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        // Where char is signed, 0xCE would shift to a negative index; as unsigned it gives 12 and
        // 14, "ce".
        const auto byte = static_cast<unsigned char>(c);
        if (!hex.empty()) hex += ' ';
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

}  // namespace hantlang_test
