/*
 * Replaces a file as a whole: content gathers in a memory buffer, drains to a temporary file in
 * the target's folder and takes the target's name by a rename in Commit. The first error is kept
 * and makes later writes and the commit fail. An open fd_ marks a replacement still in progress,
 * and destroying the object in that state removes the temporary file.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/open_files.h"

namespace platform {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take only part of the bytes, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// The process id and a counter shared by all threads keep names apart: "/a/b.txt" may give
// "/a/.b.txt.tmp-123-0" plus the suffix. O_EXCL refuses a name already taken, and the next number
// is tried, up to 100 times. The target's own folder is used because a rename cannot cross file
// systems.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath, std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        tempPath += suffix;
        // Mode 0666 lets the umask decide, as for any newly created file.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && !LeavesToolkitShare(fd)) {
            // The toolkit's last descriptors stay free (open_files.h).
            ::close(fd);
            ::unlink(tempPath.c_str());
            // Set after close and unlink, which may themselves change errno.
            errno = EMFILE;
            return -1;
        }
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    if (path_.empty() || path_.back() == '/') {
        error_ = EISDIR;
        return;
    }
    fd_ = CreateTemporaryBeside(path_, tempPath_);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    buffer_.reserve(kBufferSize);
}

AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Fail(int error) {
    if (error_ == 0) error_ = error;
    return false;
}

bool AtomicFile::Drain() {
    if (buffer_.empty()) return true;
    const bool written = WriteAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return written || Fail(errno);
}

bool AtomicFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || error_ != 0) return false;
    const auto* bytes = static_cast<const char*>(data);
    // With 65,000 bytes held, 1,000 more would pass 65,536, so the held bytes are drained first,
    // which keeps the file's bytes in order.
    if (buffer_.size() + size <= kBufferSize) {
        buffer_.insert(buffer_.end(), bytes, bytes + size);
        return true;
    }
    if (!Drain()) return false;
    // A piece as large as the buffer goes straight through.
    if (size >= kBufferSize) return WriteAll(fd_, bytes, size) || Fail(errno);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0) return Fail(EBADF);
    const auto step = [this](bool done) { return done || Fail(errno); };
    struct stat old {};
    const bool keepMode = ::stat(path_.c_str(), &old) == 0;
    // Flushed before the rename, so that after a crash the name does not lead to content that
    // never reached the disk.
    const bool written = error_ == 0 && Drain() && (!keepMode || step(::fchmod(fd_, old.st_mode & 07777) == 0)) &&
                         step(::fsync(fd_) == 0);
    // Closed even when a step above failed; with fd_ at -1 the destructor's Abort then does
    // nothing.
    const bool closed = step(::close(fd_) == 0);
    fd_ = -1;
    if (!written || !closed || !step(::rename(tempPath_.c_str(), path_.c_str()) == 0)) {
        Discard();
        return false;
    }
    // Make the rename itself durable; the new content is in place either way.
    const int folder = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void AtomicFile::Abort() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    Discard();
}

void AtomicFile::Discard() {
    ::unlink(tempPath_.c_str());
    buffer_.clear();
}

WriteResult ReplaceFileAtomically(const std::string& path, std::string_view content) {
    AtomicFile file(path);
    if (file.Write(content) && file.Commit()) return {};
    return WriteResult::Failed(file.Error());
}

}  // namespace platform
