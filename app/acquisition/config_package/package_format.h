#pragma once
// The configuration package file (ZPK), little-endian throughout:
//   header, 32 bytes: magic "QZCFGPKG", version (u64, 1), entry count (u64),
//                     total length of the file (u64);
//   entry table from offset 32, 536 bytes an entry: data offset (u64), data
//                     length (u64), bare file name (260 UTF-16 units, ended by
//                     a NUL, the rest zero);
//   data area: each file's bytes in table order, without padding.
// This file knows the layout and the rule for which files a package carries;
// it reads nothing from disk itself.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace config_package {

inline constexpr char kPackageMagic[8] = {'Q', 'Z', 'C', 'F', 'G', 'P', 'K', 'G'};
inline constexpr uint64_t kPackageVersion = 1;
inline constexpr size_t kHeaderSize = 32;
inline constexpr size_t kEntrySize = 536;
inline constexpr size_t kNameUnits = 260;  // with the terminator
inline constexpr const char* kDatabaseFileName = "EquipList.VLB";

// Whether a package carries (and an import replaces) a file of this bare
// name: "CFG…HNA", "CFG…HNB", "CFG…HNC" (saved instrument configurations) or
// exactly "EquipList.VLB" (the device database); letter case counts.
bool IsPackagedFileName(std::string_view name);

// Whether a name stands for a file directly in a folder: not empty, not "."
// or "..", without '/' or '\\' or NUL.
bool IsBareFileName(std::string_view name);

struct PackageEntry {
    uint64_t offset = 0;
    uint64_t length = 0;
    std::string name;  // UTF-8
};

// The 32 header bytes.
std::string EncodeHeader(uint64_t entryCount, uint64_t totalLength);

// The 536 bytes of an entry; nothing when the name (UTF-8) is not valid or
// does not fit in 259 UTF-16 units.
std::optional<std::string> EncodeEntry(const PackageEntry& entry);

// Why a package is refused.
enum class PackageFault {
    None,
    TooShort,          // shorter than its header
    BadMagic,          // not a configuration package
    BadVersion,        // a version this program does not read
    LengthMismatch,    // total length differs from the file's size: cut short or grown
    TableOutsideFile,  // the entry count does not fit in the file
    DataOutsideFile,   // an entry's bytes lie outside the data area
    BadName,           // an entry's name is no plain name a package may carry
    ReadFailed,        // the file could not be read
};

struct PackageCheck {
    PackageFault fault = PackageFault::None;
    // The entries to unpack, in table order (all-zero slots left out); when
    // refused, the entries before the faulty one.
    std::vector<PackageEntry> entries;
    // The faulty entry's name as far as it could be read (BadName).
    std::string faultyName;
};

// Reads `size` bytes at `offset` of the package into `out`; false when it cannot.
using ReadAt = std::function<bool(uint64_t offset, void* out, size_t size)>;

// Checks a whole package of `fileSize` bytes: header, table, every entry's
// place and name. Reads the header and the table one entry at a time, so a
// forged count costs no memory.
PackageCheck CheckPackage(uint64_t fileSize, const ReadAt& readAt);

}  // namespace config_package
