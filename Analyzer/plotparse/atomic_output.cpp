/*
 * Collects output in a hidden temporary file in the target's own folder, so that the final rename
 * stays within one directory. The descriptor carries the state: while it is open the temporary
 * file belongs to the object, and Abort, which the destructor calls too, closes and removes it.
 * Commit gives the descriptor up, after which Ok is false and further writes are refused.
 */
#include "atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace plotparse {

AtomicOutput::AtomicOutput(const std::string& path) : path_(path) {
    if (path.empty() || path.back() == '/') return;
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Process id and counter make the name distinct, and O_EXCL refuses an existing file. Only
    // that clash is worth another number; other errors end the loop.
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        tempPath_ = folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
}

AtomicOutput::~AtomicOutput() { Abort(); }

void AtomicOutput::Abort() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
}

bool AtomicOutput::Write(const void* data, size_t size) {
    if (!Ok()) return false;
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The failure sticks, so a later Commit cannot publish a file with a gap.
            failed_ = true;
            return false;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicOutput::Commit() {
    if (!Ok()) return false;
    struct stat old {};
    const bool keepMode = ::stat(path_.c_str(), &old) == 0;
    // The content must reach the disk before the rename does.
    if ((keepMode && ::fchmod(fd_, old.st_mode & 07777) != 0) || ::fsync(fd_) != 0) {
        Abort();
        return false;
    }
    const int fd = fd_;
    // Cleared before the close, so that Abort cannot close the same number twice.
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        return false;
    }
    const size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path_.substr(0, slash));
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

}  // namespace plotparse
