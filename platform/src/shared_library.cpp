#include "platform/shared_library.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace platform {

bool IsElfSharedObject(const std::string& path) {
    // e_ident (16 bytes) followed by the two-byte e_type, the same in the 32-
    // and 64-bit headers.
    unsigned char head[EI_NIDENT + 2] = {};
    std::ifstream file(path, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (std::memcmp(head, ELFMAG, SELFMAG) != 0) return false;
    unsigned type = 0;
    if (head[EI_DATA] == ELFDATA2LSB) {
        type = head[EI_NIDENT] | (head[EI_NIDENT + 1] << 8);
    } else if (head[EI_DATA] == ELFDATA2MSB) {
        type = (head[EI_NIDENT] << 8) | head[EI_NIDENT + 1];
    } else {
        return false;
    }
    return type == ET_DYN;
}

}  // namespace platform
