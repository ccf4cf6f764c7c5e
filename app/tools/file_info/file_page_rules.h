#pragma once
// The file page of the file-information dialog without its window: the
// file's name, record period and interval, its tags (shown, never edited),
// and the device alias, which the user may change.
#include <string>
#include <string_view>
#include <vector>

#include "analyzer_blocks.h"

namespace file_info {

inline constexpr int kAliasBytes = 30;
inline constexpr int kAliasCharacters = 30;

struct FileTagRow {
    std::string name;
    std::string text;
};

struct FilePageView {
    std::string fileName;
    std::string alias;
    std::string counter;   // "%d/30 字符" of the stored alias
    std::string interval;  // "%d s"
    std::string period;    // first " => " last record time
    // The tags in use, packed from the first pair; none when tags are off.
    std::vector<FileTagRow> tags;
};

class FilePageRules {
public:
    FilePageRules(const _tagDevConfig& source, std::string path, std::string model);

    FilePageView View() const;
    // Typing the alias: cut to 30 characters and to 30 instrument bytes at a
    // whole character, stored at once; the page shows it again from the
    // stored bytes.
    void EditAlias(std::string_view text);
    const char (&Alias() const)[32] { return alias_; }

private:
    const _tagDevConfig& source_;
    std::string path_;
    std::string model_;
    char alias_[32] = {};
};

// A display text into the 32-byte alias field.
void WriteAlias(char (&field)[32], std::string_view text, const std::string& model);

}  // namespace file_info
