#pragma once
// What tells, without reading a file, that it may have changed since it was
// last read: its identity (a file replaced by a rename is another one), size
// and change times. Settings read at every redraw are read again only when
// their file's stamp differs.
#include <sys/types.h>
#include <ctime>
#include <string>

namespace platform {

struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;
};

// The stamp of the file at `path`; one that does not exist when stat fails.
FileStamp StampOf(const std::string& path);

}  // namespace platform
