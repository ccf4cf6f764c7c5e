#pragma once
// Writes history files, always through a temporary file renamed into place.
#include <string>

#include "history_format.h"
#include "record_source.h"

namespace plotparse {

// Writes the head and metadata of `meta`, then records [first, first + count)
// of `records` (none when records is null). meta.recordCount is set to the
// count written. True when the file is in place.
bool WriteHistoryFile(const std::string& path, HistoryMeta meta, const RecordSource* records, uint64_t first,
                      uint64_t count);

}  // namespace plotparse
