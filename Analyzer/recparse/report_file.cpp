/*
 * Gives read access to a regular, non-empty file through a descriptor that the object owns and
 * closes. Open checks the path, opens it and checks the descriptor again; later reads take
 * explicit offsets, and sizes are asked of the system each time, so they follow a file that
 * changes while open.
 */
#include "report_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "analyzer_interface.h"
#include "platform/open_files.h"

namespace {

// Why a file of this status cannot be read as a report (0: it can).
int StatusRefusal(const struct stat& status) {
    if (!S_ISREG(status.st_mode)) return kOpenErrorNotAFile;
    return status.st_size > 0 ? 0 : kOpenErrorWrongLength;
}

}  // namespace

std::unique_ptr<ReportFile> ReportFile::Open(const std::string& path, int* reason, int* systemError) {
    const auto refuse = [&](int why, int error) {
        *reason = why;
        *systemError = error;
        return nullptr;
    };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return refuse(kOpenErrorUnreadable, errno);
    if (const int why = StatusRefusal(status)) return refuse(why, 0);
    // Non-blocking too, in case something else took the name in between.
    const int fd = platform::OpenDataFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return refuse(kOpenErrorUnreadable, errno);
    // Repeated on the descriptor, because the path may have come to name another file since stat;
    // this result describes what was really opened.
    const int why = ::fstat(fd, &status) != 0 ? kOpenErrorUnreadable : StatusRefusal(status);
    if (why != 0) {
        // Saved before close, which may overwrite errno.
        const int error = why == kOpenErrorUnreadable ? errno : 0;
        ::close(fd);
        return refuse(why, error);
    }
    *reason = kOpenErrorUnknown;
    *systemError = 0;
    return std::unique_ptr<ReportFile>(new ReportFile(fd));
}

ReportFile::~ReportFile() { ::close(fd_); }

size_t ReportFile::ReadAt(uint64_t offset, void* buffer, size_t size) const {
    size_t done = 0;
    while (done < size) {
        // pread leaves the descriptor's own position alone, so reads don't depend on each other's
        // order.
        const ssize_t n =
            ::pread(fd_, static_cast<char*>(buffer) + done, size - done, static_cast<off_t>(offset + done));
        // A signal interrupted the call before it read anything, so the same range is tried again.
        if (n < 0 && errno == EINTR) continue;
        // End of file and a read error both stop here, and the caller sees just a short count.
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

std::vector<uint8_t> ReportFile::ReadAll() const {
    std::vector<uint8_t> bytes(Size());
    // Trims the buffer to what was really read, in case the file shrank after its size was taken.
    bytes.resize(ReadAt(0, bytes.data(), bytes.size()));
    return bytes;
}

uint64_t ReportFile::Size() const {
    struct stat status {};
    return ::fstat(fd_, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}
