#pragma once
// A file mapped read-only into memory: report files are viewed, never changed,
// and a read-only file (media, a share, an archive) opens like any other.
#include <cstdint>
#include <memory>
#include <string>

class MappedFile {
public:
    // The whole file, or null when it cannot be opened or mapped (missing,
    // unreadable, not a regular file, empty).
    static std::unique_ptr<MappedFile> Open(const std::string& path);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    uint64_t size() const { return size_; }

private:
    MappedFile(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}

    const uint8_t* data_;
    uint64_t size_;
};
