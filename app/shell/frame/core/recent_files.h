#pragma once
// The File menu's most recently used files: the last four files that opened,
// newest first. They belong to the user, not to the program folder, and are
// kept in Taveric.ini in the user's product folder, section
// [Recent File List], keys File1 .. File4.
#include <string>
#include <vector>

namespace frame {

class RecentFileList {
public:
    // Reads the list from the profile (empty entries are skipped).
    explicit RecentFileList(std::string profilePath);

    const std::vector<std::string>& Paths() const { return paths_; }

    // Puts the path first; an entry of the same path moves up, and the oldest
    // beyond four drops off. The profile is written at once.
    void Add(const std::string& path);
    // Takes out the entry (a file that no longer opens). Nothing for an index
    // beyond the list.
    void Remove(size_t index);

private:
    void Save() const;

    std::string profile_;
    std::vector<std::string> paths_;
};

// Taveric.ini in the user's product folder (not created by this call).
std::string RecentFilesProfilePath();

// The menu text of entry `index` (0-based): "&1 " and the path, a long path
// shortened in its middle to its first folder, "..." and its last parts. An
// '&' of the path is doubled so that it shows as itself.
std::string RecentFileMenuText(size_t index, const std::string& path);

}  // namespace frame
