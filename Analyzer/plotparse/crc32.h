#pragma once
// CRC-32 (the reflected polynomial 0xEDB88320 of zip and PNG), over the head
// and the metadata of a history file.
#include <cstddef>
#include <cstdint>

namespace plotparse {

uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace plotparse
