#pragma once
// A file written in pieces under a temporary name beside its target and put in
// place by a rename once complete, so that the target holds either its old or
// its whole new content, never a part of it.
#include <cstddef>
#include <string>

namespace plotparse {

class AtomicOutput {
public:
    // Creates the temporary file; Ok() tells whether that worked.
    explicit AtomicOutput(const std::string& path);
    // Without a Commit the temporary file is removed and the target untouched.
    ~AtomicOutput();
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    bool Ok() const { return fd_ >= 0 && !failed_; }
    bool Write(const void* data, size_t size);
    // Flushes the file to disk, renames it over the target and makes the
    // rename durable. False (and nothing in place) when any step fails.
    bool Commit();

private:
    void Abort();

    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace plotparse
