#pragma once
// Whole reads and writes at an offset of an open file, carried on across
// interrupted and partial system calls.
#include <cstddef>
#include <cstdint>

namespace plotparse {

// False when the file ends first or an error occurs.
bool ReadFullyAt(int fd, uint64_t offset, void* out, size_t size);
bool WriteFullyAt(int fd, uint64_t offset, const void* data, size_t size);

}  // namespace plotparse
