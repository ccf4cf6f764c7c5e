#pragma once
// Profile (INI) files with the semantics the suite's settings have always had:
// a missing file, section or key gives the caller's default; section and key
// names compare without regard to case; integers are read leniently (an
// optional sign and the leading digits, else the default); a write creates the
// file and the section when they are missing and keeps every other line.
// Files are UTF-8 text. Writes go to a temporary file beside the target that is
// then renamed over it, so a crash never leaves a half-written settings file.
//
// The format, as read: "[name]" starts a section, "key=value" is an entry, a
// line whose first non-blank character is ';' is a comment; names and values
// are trimmed of blanks, and a value in double quotes is read without them.
// Only the first section of a name counts, and in it the first entry of a key.
// Section and key names given to these calls are trimmed of blanks as well.
//
// A write keeps every other line byte for byte (BOM and line ends included):
// an existing value is replaced in place, a new key goes after the last
// non-blank line of its section, a new section at the end of the file. The
// value is written as given, so, as with the Windows calls, surrounding blanks
// and enclosing quotes do not survive a read. A write reads, changes and
// replaces the whole file: concurrent writers of one file can lose updates,
// and a symbolic link given as the file is replaced by a regular file.
#include <string>
#include <utility>
#include <vector>

#include "platform/write_result.h"

namespace platform {

std::string ProfileReadString(const std::string& file, const std::string& section, const std::string& key,
                              const std::string& fallback);

int ProfileReadInt(const std::string& file, const std::string& section, const std::string& key, int fallback);

// Fails, with the system's reason, when the file cannot be read or written
// (its folder is not created), and with EINVAL when the text would break the
// file: a line break or NUL anywhere, an empty key, or a key that holds '=' or
// starts with ';' or '['. The old file is then unchanged.
WriteResult ProfileWriteString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value);

// Writes the number as "%d".
WriteResult ProfileWriteInt(const std::string& file, const std::string& section, const std::string& key, int value);

// Collects keys of a section (or of several) and writes them in one rewrite
// of the file: a record of hundreds of keys costs one atomic replace, not
// hundreds, and is written whole or not at all.
class ProfileSectionWriter {
public:
    ProfileSectionWriter(std::string file, std::string section);

    // The keys collected from here on belong to `section`.
    void Section(std::string section);
    void String(const std::string& key, const std::string& value);
    void Int(const std::string& key, int value);  // "%d"

    // Writes every collected key. Fails as ProfileWriteString does; the old
    // file is then unchanged.
    WriteResult Commit() const;

private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::string file_;
    std::string section_;
    std::vector<Entry> entries_;
};

}  // namespace platform
