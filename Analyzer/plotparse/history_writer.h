#pragma once
// Writes history files, always through a temporary file renamed into place.
#include <cstdint>
#include <string>
#include <vector>

#include "history_format.h"
#include "record_source.h"

namespace plotparse {

// Writes the head and metadata of `meta`, then records [first, first + count)
// of `records` (none when records is null). meta.recordCount is set to the
// count written. True when the file is in place; on failure errno tells why
// and the file at `path` is as it was.
bool WriteHistoryFile(const std::string& path, HistoryMeta meta, const RecordSource* records, uint64_t first,
                      uint64_t count);

// The same with the head and metadata already encoded for `count` records.
bool WriteEncodedHistoryFile(const std::string& path, const std::vector<uint8_t>& encoded, const RecordSource* records,
                             uint64_t first, uint64_t count);

}  // namespace plotparse
