#pragma once
// Conversion between a model's data-file header and the 60-byte host header.
// The file header's offsets 0 to 3 and 22 to 27 belong to the host's file: the
// conversions never write them (the record size is a uint16 at offset 20).
#include <cstdint>

#include "config_interface.h"

namespace qz_kit {

struct FileHeaderForm {
    int size;       // bytes of the model's file header
    bool hasAlias;  // the 32-byte alias at file offsets 28 to 59
};

// What a new file's host header holds besides the times.
struct NewFileValues {
    uint16_t recordSize;
    int32_t wordD;
    int32_t recordInterval;
};

// Each returns form.size; null pointers make them do nothing.
int FileHeaderToHost(const FileHeaderForm& form, int32_t recordInterval, _tagQZHostHeader* host,
                     const uint8_t* fileHeader);
int HostHeaderToFile(const FileHeaderForm& form, const _tagQZHostHeader* host, uint8_t* fileHeader);
// Both times are `now` (UTC seconds).
int InitFileHeader(const FileHeaderForm& form, const NewFileValues& values, int64_t now, _tagQZHostHeader* host);

}  // namespace qz_kit
