#include "platform/shared_library.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Reads the file's first `size` bytes: true when it has them; false with
// `error` 0 when it is shorter, else the system's reason.
bool ReadHead(const std::string& path, unsigned char* head, size_t size, int& error) {
    error = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, head + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == size;
}

}  // namespace

bool IsElfSharedObject(const std::string& path, int* error) {
    // e_ident (16 bytes) followed by the two-byte e_type, the same in the 32-
    // and 64-bit headers.
    unsigned char head[EI_NIDENT + 2] = {};
    int why = 0;
    const bool read = ReadHead(path, head, sizeof head, why);
    if (error != nullptr) *error = why;
    if (!read) return false;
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
