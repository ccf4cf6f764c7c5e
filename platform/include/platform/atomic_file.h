#pragma once
// A file written in pieces under a temporary name beside its target and put in
// place whole: the target holds its old content or the new, never a mix, and a
// crash or an abandoned write leaves it as it was. Every file the programs
// write goes through this, text or binary, however large.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/write_result.h"

namespace platform {

// Creates a new, empty file beside `path` with a name no other file has (a
// hidden one after `path`'s name, ending in `suffix`), with the permission bits
// the umask leaves a new file. The open descriptor with its name in
// `tempPath`, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, std::string& tempPath, std::string_view suffix = {});

class AtomicFile {
public:
    // Creates the temporary file beside `path`; the folder is not created.
    // Whether that worked: IsOpen(), and Error() when it did not.
    explicit AtomicFile(std::string path);
    // Aborts unless committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // Appends bytes. False once anything failed: the first failure sticks, so
    // a writer may check only the commit.
    bool Write(const void* data, size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }

    // Flushes the content to disk, gives it the permission bits of the file it
    // replaces (a new file gets those the umask leaves), renames it over the
    // target and flushes the folder. False when any step or an earlier write
    // failed; the target is then unchanged and the temporary gone.
    bool Commit();
    // Removes the temporary; the target stays as it was.
    void Abort();

    // The errno of the first failure, 0 while none.
    int Error() const { return error_; }

private:
    bool Fail(int error);
    bool Drain();
    void Discard();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    int error_ = 0;
    // Pieces gather here, so that many small writes cost few system calls.
    std::vector<char> buffer_;
};

// Writes `content` through an AtomicFile: `path` ends with its old content or
// the new, never a mix. An existing file keeps its permission bits. On
// failure the system's reason, with nothing left behind and `path` unchanged.
WriteResult ReplaceFileAtomically(const std::string& path, std::string_view content);

}  // namespace platform
