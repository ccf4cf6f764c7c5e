/*
 * Derives a report file's model name from its first bytes and its module key from its path, and
 * checks or compares names by ASCII rules alone. No function keeps state, so they may be called in
 * any order.
 */
#include "report_rules.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"

namespace recparse {
namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Up to `count` characters of a UTF-8 text from character `first` on.
std::string CharacterRange(const std::string& utf8, size_t first, size_t count) {
    size_t begin = utf8.size(), end = utf8.size();
    size_t character = 0;
    // Runs one step past the last byte so that the end of the text counts as a boundary and can
    // close a range.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so no character is split.
        const bool boundary = i == utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
        if (!boundary) continue;
        if (character == first) begin = i;
        if (character == first + count) {
            end = i;
            break;
        }
        ++character;
    }
    return begin < end ? utf8.substr(begin, end - begin) : std::string();
}

}  // namespace

std::string ModelNameFromFileStart(const uint8_t* bytes, uint64_t size) {
    // Eleven zeroed bytes for at most ten copied ones leave a terminator in every case.
    char start[11] = {};
    std::memcpy(start, bytes, static_cast<size_t>(std::min<uint64_t>(size, 10)));
    const std::string name = platform::GbkToUtf8(start);
    // "ZJH7M" gives "H7M": a text shorter than the range yields what is there.
    return name.find("ZJ") != std::string::npos ? CharacterRange(name, 2, 7) : CharacterRange(name, 0, 7);
}

std::string ModuleKeyForPath(std::string_view path) {
    const size_t slash = path.rfind('/');
    const std::string_view fileName = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    std::string key(dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1));
    std::transform(key.begin(), key.end(), key.begin(), AsciiUpper);
    return key + "RPT";
}

bool IsPlainBaseName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace recparse
