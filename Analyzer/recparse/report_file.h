#pragma once
// A report file, read through its descriptor a record at a time. Opened
// read-only, so that a file on read-only media, a share or an archive opens
// like any other; never mapped, so that a file cut short while open makes
// reads come up short instead of faulting.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReportFile {
public:
    // The file, or null when it cannot be opened or is empty, with why in
    // *reason (kOpenError...) and the system's error number in *systemError.
    // Anything but a regular file (a FIFO, a device) is refused before it is
    // opened, so that opening it never waits for a writer.
    static std::unique_ptr<ReportFile> Open(const std::string& path, int* reason, int* systemError);

    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Up to `size` bytes from `offset` into `buffer`: the bytes read, fewer
    // where the file now ends.
    size_t ReadAt(uint64_t offset, void* buffer, size_t size) const;
    // The whole file as it is now (up to its size now, should it grow).
    std::vector<uint8_t> ReadAll() const;
    // Its size now; 0 when that cannot be told.
    uint64_t Size() const;

private:
    explicit ReportFile(int fd) : fd_(fd) {}

    int fd_;
};
