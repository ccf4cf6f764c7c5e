#pragma once
// The history file of the family analyzers. It opens in a time independent of
// its length: everything but the records lies in a small head and metadata at
// the start, and the records that follow all have one size, so record k lies
// at a computed offset and belongs to the time first + k x interval.
//
//   offset 0    head, 256 bytes (below)
//   256         the instrument module's file header, as the module writes it
//               (HostHeaderToFile of the 38-operation modules; the 32-byte
//               host header of the 48-operation modules, whose image carries
//               the file header in its section D)
//   ...         the module's configuration image
//   ...         the device configuration block (42112 bytes: channels, display
//               settings, alias, tags)
//   ...         the labels (LabelList::Encode)
//   records     recordCount records of recordSize bytes, the module's raw
//               record form, on the grid first + k x interval
//
// The sections follow one another without gaps. The head carries a CRC-32 of
// itself and one of the metadata (module header to labels); records carry
// none, so opening reads a bounded amount whatever the file's length. A file
// that is shorter or longer than its head says, or whose checksums fail, is
// refused. A spliced file (whose records another program appended behind a
// header written by WriteMergedHeader) says "records to the end" instead of a
// count; its length must then be a whole number of records. A growing file (a
// backup kept current by appending, growing_history_file.h) may hold bytes
// behind its counted records: an append that had not finished when its head
// was last written, which is not read.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analyzer_blocks.h"
#include "labels.h"

namespace plotparse {

inline constexpr std::array<uint8_t, 8> kHistoryMagic = {'T', 'V', 'H', 'I', 'S', 'T', 0x1A, '\n'};
inline constexpr uint16_t kHistoryVersion = 1;
inline constexpr uint32_t kHeadSize = 256;

// Bounds of the sections; anything larger is not a file of ours.
inline constexpr uint32_t kMaxModuleHeaderSize = 256;
inline constexpr uint32_t kMaxImageSize = 1u << 20;
inline constexpr uint32_t kMaxLabelsSize = 1u << 27;
inline constexpr uint32_t kMaxRecordSize = 4096;
inline constexpr size_t kModelFieldSize = 16;

// A record of nothing but this byte holds no value ("NONE"): the filler the
// splice tool writes where no file had a record, and what a store writes for
// slots that no record reached (a break), so that a file never shows a value
// that was not measured there.
inline constexpr uint8_t kNoRecordByte = 0x86;

// What a history file holds besides its records.
struct HistoryMeta {
    uint16_t form = 0;  // operations of the module interface: 38 or 48
    std::string model;  // base name of the instrument module
    std::vector<uint8_t> moduleHeader;
    std::vector<uint8_t> image;
    _tagDevConfig config{};
    LabelList labels;
    uint32_t recordSize = 0;
    uint32_t recordInterval = 0;  // seconds
    int64_t firstTime = 0;        // UTC seconds of record 0
    uint64_t recordCount = 0;
    bool recordsToEnd = false;  // count taken from the file's length
    bool growing = false;       // bytes behind the counted records are an unfinished append
};

// Why a file was refused.
enum class HistoryError {
    kNone,
    kUnreadable,        // cannot be opened or read
    kNotAFile,          // a folder, a FIFO, a device: no regular file
    kNotHistoryFile,    // no magic
    kNewerVersion,      // written by a later format
    kDamagedHead,       // head checksum
    kBadLayout,         // sections out of bounds, unknown form, bad model name
    kTruncated,         // shorter than the head says
    kTrailingBytes,     // longer than the head says
    kDamagedMetadata,   // metadata checksum, or labels not well formed
    kBadTimes,          // records beyond the 32-bit times the views use
    kOtherFamily,       // a file of the other family analyzer
    kNoModule,          // its instrument module is missing or refuses its configuration
    kModuleUnreadable,  // the system would not open or read its module, or their folder
};

// A text for each refusal, for logs and tests.
const char* HistoryErrorText(HistoryError error);

// A model name the head may carry: 1 to 15 letters, digits, '_' or '-'.
bool IsValidModelName(const std::string& model);

// The head and metadata of a file, to be followed by the records. The record
// count written is meta.recordCount unless meta.recordsToEnd.
std::vector<uint8_t> EncodeHistoryMeta(const HistoryMeta& meta);

// Makes an encoded head (its first kHeadSize bytes, of a file that is not
// "records to the end") the head of a growing file of `count` records, with
// its checksum.
void SetGrowingHead(uint8_t* head, uint64_t count);

// The head, checked on its own and against the file's size: where the
// metadata ends and the records begin, and the records' count.
struct HistoryHead {
    HistoryMeta meta;  // everything but the sections, which DecodeMetadata fills
    uint32_t moduleHeaderSize = 0;
    uint32_t imageSize = 0;
    uint32_t labelsSize = 0;
    uint32_t metadataCrc = 0;
    uint64_t recordsOffset = 0;
};
HistoryError DecodeHistoryHead(const uint8_t* head, size_t headSize, uint64_t fileSize, HistoryHead* out);

// The sections between the head and the records, checked against the head.
HistoryError DecodeHistoryMetadata(const uint8_t* metadata, size_t size, HistoryHead* head);

}  // namespace plotparse
