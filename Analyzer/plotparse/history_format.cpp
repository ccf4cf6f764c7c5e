/*
 * Translates between HistoryMeta and the bytes of a history file: a fixed head, then module
 * header, image, configuration block, labels and finally the records. Encoding produces everything
 * before the records in one buffer. Decoding takes two steps: DecodeHistoryHead checks the head
 * against the file size and yields the section sizes, and DecodeHistoryMetadata then needs that
 * result to split the bytes behind the head. Two checksums divide the work, one over the head and
 * one over the metadata, so a record count can change without touching the metadata.
 */
#include "history_format.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "byte_fields.h"
#include "crc32.h"

namespace plotparse {
namespace {

// Head fields.
constexpr size_t kVersionAt = 8;
constexpr size_t kHeadSizeAt = 10;
constexpr size_t kFormAt = 12;
constexpr size_t kFlagsAt = 14;
constexpr size_t kModelAt = 16;
constexpr size_t kModuleHeaderSizeAt = 32;
constexpr size_t kImageSizeAt = 36;
constexpr size_t kConfigSizeAt = 40;
constexpr size_t kLabelsSizeAt = 44;
constexpr size_t kRecordSizeAt = 48;
constexpr size_t kRecordIntervalAt = 52;
constexpr size_t kRecordCountAt = 56;
constexpr size_t kFirstTimeAt = 64;
constexpr size_t kMetadataCrcAt = 80;
// The head checksum fills the last four bytes of the 256 and covers the 252 before it, including
// those that belong to no field and are written as zero.
constexpr size_t kHeadCrcAt = 252;

// With this flag the count is worked out from the file size; with the next one the stored count
// holds and further bytes may follow.
constexpr uint16_t kRecordsToEnd = 1;
constexpr uint16_t kGrowing = 2;
// The block is stored as the struct's raw memory, so changing the size of _tagDevConfig makes
// existing files fail with kBadLayout.
constexpr uint32_t kConfigSize = sizeof(_tagDevConfig);

bool KnownForm(uint16_t form) { return form == 38 || form == 48; }

}  // namespace

const char* HistoryErrorText(HistoryError error) {
    switch (error) {
        case HistoryError::kNone: return "no error";
        case HistoryError::kUnreadable: return "the file cannot be read";
        case HistoryError::kNotAFile: return "not a regular file";
        case HistoryError::kNotHistoryFile: return "not a history file";
        case HistoryError::kNewerVersion: return "written by a newer version";
        case HistoryError::kDamagedHead: return "the file head is damaged";
        case HistoryError::kBadLayout: return "the file head describes no valid layout";
        case HistoryError::kTruncated: return "the file is truncated";
        case HistoryError::kTrailingBytes: return "the file is longer than its records";
        case HistoryError::kDamagedMetadata: return "the file's configuration or labels are damaged";
        case HistoryError::kBadTimes: return "the records lie outside the times a history file can hold";
        case HistoryError::kOtherFamily: return "the file belongs to the other family of instruments";
        case HistoryError::kNoModule: return "the file's instrument module is missing or refuses its configuration";
        case HistoryError::kModuleUnreadable: return "the system would not open or read the file's instrument module";
    }
    return "unknown error";
}

// A name must leave room for a terminating zero in its field. Dots and slashes are refused, so a
// name can hold no path; the explicit ranges do not depend on the locale.
bool IsValidModelName(const std::string& model) {
    if (model.empty() || model.size() >= kModelFieldSize) return false;
    return std::all_of(model.begin(), model.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Equal metadata must give equal bytes, because GrowingHistoryFile compares encodings to decide
// whether it may append. That includes the configuration block's padding, which is copied along.
std::vector<uint8_t> EncodeHistoryMeta(const HistoryMeta& meta) {
    const std::vector<uint8_t> labels = meta.labels.Encode();
    std::vector<uint8_t> bytes(kHeadSize, 0);
    bytes.insert(bytes.end(), meta.moduleHeader.begin(), meta.moduleHeader.end());
    bytes.insert(bytes.end(), meta.image.begin(), meta.image.end());
    const auto* config = reinterpret_cast<const uint8_t*>(&meta.config);
    bytes.insert(bytes.end(), config, config + kConfigSize);
    bytes.insert(bytes.end(), labels.begin(), labels.end());

    // Taken after the last insert, since growing the vector may move its memory.
    uint8_t* head = bytes.data();
    std::memcpy(head, kHistoryMagic.data(), kHistoryMagic.size());
    StoreLe<uint16_t>(head + kVersionAt, kHistoryVersion);
    StoreLe<uint16_t>(head + kHeadSizeAt, static_cast<uint16_t>(kHeadSize));
    StoreLe<uint16_t>(head + kFormAt, meta.form);
    StoreLe<uint16_t>(head + kFlagsAt,
                      static_cast<uint16_t>((meta.recordsToEnd ? kRecordsToEnd : 0) | (meta.growing ? kGrowing : 0)));
    std::memcpy(head + kModelAt, meta.model.data(), std::min(meta.model.size(), kModelFieldSize - 1));
    StoreLe<uint32_t>(head + kModuleHeaderSizeAt, static_cast<uint32_t>(meta.moduleHeader.size()));
    StoreLe<uint32_t>(head + kImageSizeAt, static_cast<uint32_t>(meta.image.size()));
    StoreLe<uint32_t>(head + kConfigSizeAt, kConfigSize);
    StoreLe<uint32_t>(head + kLabelsSizeAt, static_cast<uint32_t>(labels.size()));
    StoreLe<uint32_t>(head + kRecordSizeAt, meta.recordSize);
    StoreLe<uint32_t>(head + kRecordIntervalAt, meta.recordInterval);
    // A reader ignores the stored count of a file whose records run to its end, so 0 is written.
    StoreLe<uint64_t>(head + kRecordCountAt, meta.recordsToEnd ? 0 : meta.recordCount);
    StoreLe<int64_t>(head + kFirstTimeAt, meta.firstTime);
    StoreLe<uint32_t>(head + kMetadataCrcAt, Crc32(head + kHeadSize, bytes.size() - kHeadSize));
    // Comes last because it covers all the other head fields, the metadata checksum among them.
    StoreLe<uint32_t>(head + kHeadCrcAt, Crc32(head, kHeadCrcAt));
    return bytes;
}

// Other flags are kept, so the head must not carry kRecordsToEnd: the decoder refuses both
// together. The metadata checksum stays valid, as it covers only bytes behind the head.
void SetGrowingHead(uint8_t* head, uint64_t count) {
    StoreLe<uint16_t>(head + kFlagsAt, static_cast<uint16_t>(LoadLe<uint16_t>(head + kFlagsAt) | kGrowing));
    StoreLe<uint64_t>(head + kRecordCountAt, count);
    StoreLe<uint32_t>(head + kHeadCrcAt, Crc32(head, kHeadCrcAt));
}

// The checks run from general to specific, so that the error names the real cause. The magic comes
// before the length, so a short foreign file is reported as no history file rather than a
// truncated one; the version comes before the checksum, so a newer file is not called damaged if
// its head is laid out differently.
HistoryError DecodeHistoryHead(const uint8_t* head, size_t headSize, uint64_t fileSize, HistoryHead* out) {
    if (headSize < kHistoryMagic.size() || std::memcmp(head, kHistoryMagic.data(), kHistoryMagic.size()) != 0) {
        return HistoryError::kNotHistoryFile;
    }
    if (headSize < kHeadSize || fileSize < kHeadSize) return HistoryError::kTruncated;
    const uint16_t version = LoadLe<uint16_t>(head + kVersionAt);
    if (version > kHistoryVersion) return HistoryError::kNewerVersion;
    if (LoadLe<uint32_t>(head + kHeadCrcAt) != Crc32(head, kHeadCrcAt)) return HistoryError::kDamagedHead;

    // Filled locally, so *out changes only on success.
    HistoryHead decoded;
    HistoryMeta& meta = decoded.meta;
    meta.form = LoadLe<uint16_t>(head + kFormAt);
    const uint16_t flags = LoadLe<uint16_t>(head + kFlagsAt);
    const char* model = reinterpret_cast<const char*>(head + kModelAt);
    // A field without a terminating zero gives a name of full field length, which IsValidModelName
    // refuses below.
    meta.model.assign(model, strnlen(model, kModelFieldSize));
    decoded.moduleHeaderSize = LoadLe<uint32_t>(head + kModuleHeaderSizeAt);
    decoded.imageSize = LoadLe<uint32_t>(head + kImageSizeAt);
    decoded.labelsSize = LoadLe<uint32_t>(head + kLabelsSizeAt);
    meta.recordSize = LoadLe<uint32_t>(head + kRecordSizeAt);
    meta.recordInterval = LoadLe<uint32_t>(head + kRecordIntervalAt);
    meta.recordCount = LoadLe<uint64_t>(head + kRecordCountAt);
    meta.firstTime = LoadLe<int64_t>(head + kFirstTimeAt);
    meta.recordsToEnd = (flags & kRecordsToEnd) != 0;
    meta.growing = (flags & kGrowing) != 0;
    decoded.metadataCrc = LoadLe<uint32_t>(head + kMetadataCrcAt);

    // Unknown flags are refused rather than ignored. Record size and interval must not be zero
    // because both are divisors further down, and the size limits bound what a caller has to read
    // for the metadata.
    if (version == 0 || LoadLe<uint16_t>(head + kHeadSizeAt) != kHeadSize || !KnownForm(meta.form) ||
        (flags & ~(kRecordsToEnd | kGrowing)) != 0 || (meta.recordsToEnd && meta.growing) ||
        !IsValidModelName(meta.model) || decoded.moduleHeaderSize > kMaxModuleHeaderSize ||
        decoded.imageSize > kMaxImageSize || LoadLe<uint32_t>(head + kConfigSizeAt) != kConfigSize ||
        decoded.labelsSize > kMaxLabelsSize || meta.recordSize == 0 || meta.recordSize > kMaxRecordSize ||
        meta.recordInterval == 0) {
        return HistoryError::kBadLayout;
    }
    // The 64-bit first operand keeps the whole sum in 64 bits.
    decoded.recordsOffset =
        uint64_t{kHeadSize} + decoded.moduleHeaderSize + decoded.imageSize + kConfigSize + decoded.labelsSize;
    if (fileSize < decoded.recordsOffset) return HistoryError::kTruncated;

    const uint64_t recordBytes = fileSize - decoded.recordsOffset;
    if (meta.recordsToEnd) {
        // With records of 100 bytes, 250 bytes behind the metadata mean a record cut short.
        if (recordBytes % meta.recordSize != 0) return HistoryError::kTruncated;
        meta.recordCount = recordBytes / meta.recordSize;
    } else {
        // Dividing avoids the overflow that a huge count would cause in a product; the
        // multiplication in the next test is then bounded by recordBytes. With 1050 bytes and
        // records of 100, a count of 11 is truncated, while 10 passes only in a growing file.
        if (meta.recordCount > recordBytes / meta.recordSize) return HistoryError::kTruncated;
        if (!meta.growing && meta.recordCount * meta.recordSize != recordBytes) return HistoryError::kTrailingBytes;
    }

    // The views keep times in 32 bits: the first and the last record must fit.
    constexpr int64_t kLastTime = std::numeric_limits<uint32_t>::max();
    if (meta.firstTime < 0 || meta.firstTime > kLastTime) return HistoryError::kBadTimes;
    // An empty file is left out because count - 1 would wrap. From 4294967290 at interval 2, 5 / 2
    // gives two steps, so three records fit, the last at 4294967294.
    if (meta.recordCount > 0 &&
        meta.recordCount - 1 > static_cast<uint64_t>(kLastTime - meta.firstTime) / meta.recordInterval) {
        return HistoryError::kBadTimes;
    }
    *out = std::move(decoded);
    return HistoryError::kNone;
}

// Expects the head as DecodeHistoryHead filled it: the size test ties the buffer to the section
// sizes, so the slices below end exactly at its end. When the labels fail to decode, the head
// already holds the other sections, so its contents count only after kNone.
HistoryError DecodeHistoryMetadata(const uint8_t* metadata, size_t size, HistoryHead* head) {
    if (size != head->recordsOffset - kHeadSize) return HistoryError::kTruncated;
    if (Crc32(metadata, size) != head->metadataCrc) return HistoryError::kDamagedMetadata;
    HistoryMeta& meta = head->meta;
    const uint8_t* at = metadata;
    meta.moduleHeader.assign(at, at + head->moduleHeaderSize);
    at += head->moduleHeaderSize;
    meta.image.assign(at, at + head->imageSize);
    at += head->imageSize;
    // Copied bytewise because the block can start at any offset, whatever alignment the struct
    // needs.
    std::memcpy(&meta.config, at, kConfigSize);
    at += kConfigSize;
    std::optional<LabelList> labels = LabelList::Decode(at, head->labelsSize);
    if (!labels) return HistoryError::kDamagedMetadata;
    meta.labels = std::move(*labels);
    return HistoryError::kNone;
}

}  // namespace plotparse
