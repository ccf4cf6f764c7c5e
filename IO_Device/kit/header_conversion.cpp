/*
 * Translates field by field between the bytes of a model's file header and the host header, and
 * fills a host header for a new file. Times are device-local in the file and UTC in the host
 * header, so both conversions pass them through the helpers below, while InitFileHeader stores its
 * UTC time directly. The byte pointer carries no length, so the caller must provide a buffer that
 * covers the offsets used.
 */
#include "header_conversion.h"

#include <cstring>

#include "platform/byte_order.h"
#include "timezone/time_zone.h"

namespace qz_kit {
namespace {

using platform::LoadLe;
using platform::StoreLe;

constexpr int kWordCOffset = 4;
constexpr int kWordDOffset = 8;
// The file holds time B before time A, the reverse of the host header, so the two cannot be copied
// as one block.
constexpr int kTimeBOffset = 12;
constexpr int kTimeAOffset = 16;
constexpr int kRecordSizeOffset = 20;
constexpr int kAliasOffset = 28;
// The alias ends at 28 + 32 = 60, so a form with hasAlias needs a file header of at least 60
// bytes.
constexpr int kAliasSize = 32;

int32_t DeviceToUtc(int32_t local) { return static_cast<int32_t>(tz::LocalToUtcTimeUnfloored(local)); }
int32_t UtcToDevice(int32_t utc) { return static_cast<int32_t>(tz::UtcToLocalTime(utc)); }

}  // namespace

int FileHeaderToHost(const FileHeaderForm& form, int32_t recordInterval, _tagQZHostHeader* host,
                     const uint8_t* fileHeader) {
    if (host == nullptr || fileHeader == nullptr) return form.size;
    host->TimeA = DeviceToUtc(LoadLe<int32_t>(fileHeader + kTimeAOffset));
    host->TimeB = DeviceToUtc(LoadLe<int32_t>(fileHeader + kTimeBOffset));
    host->RecordSize = LoadLe<uint16_t>(fileHeader + kRecordSizeOffset);
    host->WordC = LoadLe<int32_t>(fileHeader + kWordCOffset);
    host->WordD = LoadLe<int32_t>(fileHeader + kWordDOffset);
    host->AliasLength = form.hasAlias ? kAliasSize : 0;
    // The interval comes from the model through the caller; it is not read from the file header.
    host->RecordInterval = recordInterval;
    // Without an alias the host's Alias bytes keep their earlier content, and AliasLength 0 is
    // what tells a reader to ignore them.
    if (form.hasAlias) std::memcpy(host->Alias, fileHeader + kAliasOffset, kAliasSize);
    return form.size;
}

int HostHeaderToFile(const FileHeaderForm& form, const _tagQZHostHeader* host, uint8_t* fileHeader) {
    if (host == nullptr || fileHeader == nullptr) return form.size;
    StoreLe<int32_t>(fileHeader + kWordCOffset, host->WordC);
    StoreLe<int32_t>(fileHeader + kWordDOffset, host->WordD);
    StoreLe<int32_t>(fileHeader + kTimeBOffset, UtcToDevice(host->TimeB));
    StoreLe<int32_t>(fileHeader + kTimeAOffset, UtcToDevice(host->TimeA));
    // Only the uint16 record size: the two bytes after it are the host file's.
    StoreLe<uint16_t>(fileHeader + kRecordSizeOffset, host->RecordSize);
    return form.size;
}

int InitFileHeader(const FileHeaderForm& form, const NewFileValues& values, int64_t now, _tagQZHostHeader* host) {
    if (host == nullptr) return form.size;
    // `now` has to fit the int32 field, whose largest value, 2147483647, falls in January 2038.
    host->TimeA = static_cast<int32_t>(now);
    host->TimeB = static_cast<int32_t>(now);
    host->RecordSize = values.recordSize;
    host->WordC = 0;
    host->WordD = values.wordD;
    host->AliasLength = form.hasAlias ? kAliasSize : 0;
    host->RecordInterval = values.recordInterval;
    // Cleared even for a form without an alias, so no bytes of the caller's uninitialised struct
    // remain in it.
    std::memset(host->Alias, 0, sizeof host->Alias);
    return form.size;
}

}  // namespace qz_kit
