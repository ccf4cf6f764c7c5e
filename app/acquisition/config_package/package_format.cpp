/*
 * Turns package headers and table entries into bytes and checks a finished package before anything
 * is unpacked from it. The encoding side builds byte strings for an export. CheckPackage goes the
 * other way through the caller's readAt: header first, then one table slot after another, stopping
 * at the first fault. It never reads the data area, so sound entries say nothing about what the
 * files contain. Names are UTF-8 in memory and UTF-16 in the file, and both directions refuse text
 * that is not well formed.
 */
#include "acquisition/config_package/package_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace config_package {
namespace {

void PutU64(std::string& out, uint64_t value) {
    // Shifting, not copying memory, keeps the lowest byte first on any host: 536 (0x218) becomes
    // 18 02 and six zero bytes.
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t GetU64(const unsigned char* p) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// The code points of well-formed UTF-8; nothing for anything else.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t point = lead;
        // Leads C0 and C1 could only start overlong forms, and F5 upwards lies beyond U+10FFFF;
        // both fall through to the refusal below.
        if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1, point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2, point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3, point = lead & 0x07;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        // The whole sequence must still fit before its bytes are read: a three-byte lead with two
        // bytes left gives 2 <= 2 and is refused.
        if (text.size() - i <= extra) return std::nullopt;
        for (size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a point written with more bytes than it needs, so each has one spelling: E0 80
        // 80 decodes to 0, below the 0x800 that three bytes start at. Surrogate halves are no
        // characters in UTF-8.
        if (point < kSmallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return std::nullopt;
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

// Expects a valid code point and checks nothing itself; DecodeName has dealt with surrogates by
// then. U+6E29 becomes E6 B8 A9.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// The name field as UTF-8: the units up to the terminator, which must be in
// the field; nothing without one or with a lone surrogate.
std::optional<std::string> DecodeName(const unsigned char* field) {
    std::string name;
    for (size_t i = 0; i < kNameUnits; ++i) {
        const char16_t unit = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
        if (unit == 0) return name;
        // A low half that follows no high half.
        if (unit >= 0xDC00 && unit < 0xE000) return std::nullopt;
        if (unit >= 0xD800 && unit < 0xDC00) {
            // Steps on to the pair's second unit; a high half in the field's last unit has none,
            // and reading on would leave the field.
            if (++i == kNameUnits) return std::nullopt;
            const char16_t low = static_cast<char16_t>(field[2 * i] | (field[2 * i + 1] << 8));
            if (low < 0xDC00 || low >= 0xE000) return std::nullopt;
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            AppendUtf8(name, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else {
            AppendUtf8(name, unit);
        }
    }
    return std::nullopt;
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The length is compared first because the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool IsPackagedFileName(std::string_view name) {
    if (name == kDatabaseFileName) return true;
    // Three letters in front and three behind, so "CFGHNA" is the shortest such name that passes;
    // no dot is asked for.
    return name.size() >= 6 && name.substr(0, 3) == "CFG" &&
           (EndsWith(name, "HNA") || EndsWith(name, "HNB") || EndsWith(name, "HNC"));
}

bool IsBareFileName(std::string_view name) {
    // The explicit length 3 makes the NUL one of the characters searched for; without it the set
    // would end at the backslash.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string EncodeHeader(uint64_t entryCount, uint64_t totalLength) {
    // The magic is an array without a terminator, so its length has to be given.
    std::string header(kPackageMagic, sizeof kPackageMagic);
    PutU64(header, kPackageVersion);
    PutU64(header, entryCount);
    PutU64(header, totalLength);
    return header;
}

std::optional<std::string> EncodeEntry(const PackageEntry& entry) {
    const auto points = DecodeUtf8(entry.name);
    if (!points) return std::nullopt;
    std::u16string units;
    for (const char32_t point : *points) {
        if (point < 0x10000) {
            units += static_cast<char16_t>(point);
        } else {
            // Splits the 20 bits above 0x10000 into two halves of ten: 0x1F600 becomes D83D DE00,
            // the pair DecodeName joins again.
            units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
    // At most 259 units, so that a terminator remains. A NUL inside the name would make DecodeName
    // stop early and read a shorter name.
    if (units.size() >= kNameUnits || units.find(u'\0') != std::u16string::npos) return std::nullopt;
    std::string bytes;
    bytes.reserve(kEntrySize);
    PutU64(bytes, entry.offset);
    PutU64(bytes, entry.length);
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    // The zero fill supplies the terminator and the unused rest of the name field; the longest
    // name ends at byte 16 + 2 * 259 = 534 of 536.
    bytes.resize(kEntrySize, '\0');
    return bytes;
}

PackageCheck CheckPackage(uint64_t fileSize, const ReadAt& readAt) {
    PackageCheck check;
    const auto refuse = [&check](PackageFault fault) {
        check.fault = fault;
        return check;
    };
    // Has to come first: the count check below subtracts the header size from fileSize.
    if (fileSize < kHeaderSize) return refuse(PackageFault::TooShort);
    unsigned char header[kHeaderSize];
    if (!readAt(0, header, sizeof header)) return refuse(PackageFault::ReadFailed);
    if (std::memcmp(header, kPackageMagic, sizeof kPackageMagic) != 0) return refuse(PackageFault::BadMagic);
    if (GetU64(header + 8) != kPackageVersion) return refuse(PackageFault::BadVersion);
    if (GetU64(header + 24) != fileSize) return refuse(PackageFault::LengthMismatch);
    const uint64_t count = GetU64(header + 16);
    // Divides the room instead of multiplying the count, since a count such as 2^60 times 536 does
    // not fit in 64 bits. Once this holds, dataStart is at most fileSize.
    if (count > (fileSize - kHeaderSize) / kEntrySize) return refuse(PackageFault::TableOutsideFile);
    const uint64_t dataStart = kHeaderSize + count * kEntrySize;

    unsigned char entry[kEntrySize];
    static const unsigned char kZeroSlot[kEntrySize] = {};
    for (uint64_t i = 0; i < count; ++i) {
        if (!readAt(kHeaderSize + i * kEntrySize, entry, sizeof entry)) return refuse(PackageFault::ReadFailed);
        // A slot an export left unused when a file could not be read.
        if (std::memcmp(entry, kZeroSlot, sizeof entry) == 0) continue;
        PackageEntry e{.offset = GetU64(entry), .length = GetU64(entry + 8), .name = {}};
        // Offset plus length is never formed, because a huge length would wrap it back into range.
        // The subtraction is sound only after the test that offset is within the file. An empty
        // file may lie exactly at the end.
        if (e.offset < dataStart || e.offset > fileSize || e.length > fileSize - e.offset) {
            return refuse(PackageFault::DataOutsideFile);
        }
        const std::optional<std::string> name = DecodeName(entry + 16);
        if (!name || !IsBareFileName(*name) || !IsPackagedFileName(*name)) {
            // Stays empty when the name field could not be decoded at all.
            check.faultyName = name.value_or(std::string());
            return refuse(PackageFault::BadName);
        }
        e.name = *name;
        check.entries.push_back(std::move(e));
    }
    return check;
}

}  // namespace config_package
