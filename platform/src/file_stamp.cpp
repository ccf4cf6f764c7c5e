/*
 * Takes a file's stamp from a single stat call and compares stamps field by field, times to the
 * nanosecond.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace platform {
namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    if (exists != other.exists) return false;
    // Two absent files are equal whatever their other fields, so a file that stays missing does
    // not count as changed.
    if (!exists) return true;
    return device == other.device && inode == other.inode && size == other.size && SameTime(modified, other.modified) &&
           SameTime(changed, other.changed);
}

FileStamp StampOf(const std::string& path) {
    FileStamp stamp;
    struct stat status {};
    // The default stamp, with exists false, stands for any failure of stat.
    if (path.empty() || ::stat(path.c_str(), &status) != 0) return stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modified = status.st_mtim;
    stamp.changed = status.st_ctim;
    return stamp;
}

}  // namespace platform
