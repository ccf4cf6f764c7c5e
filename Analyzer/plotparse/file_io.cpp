/*
 * Repeats pread or pwrite until the whole range is transferred, each pass resuming behind the
 * bytes already done; the descriptor's own file position does not move.
 */
#include "file_io.h"

#include <unistd.h>

#include <cerrno>

namespace plotparse {

bool ReadFullyAt(int fd, uint64_t offset, void* out, size_t size) {
    auto* bytes = static_cast<uint8_t*>(out);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pread(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 is the end of the file and sets no errno, unlike a failed read.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteFullyAt(int fd, uint64_t offset, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace plotparse
