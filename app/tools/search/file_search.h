#pragma once
// The history-file search: which files below a folder carry file tags that
// hold every word of a search text. The walk is taken in steps, so a window
// can show its progress and stop it between two steps; it needs no window.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "acquisition/data_manager.h"

namespace tools::search {

// The words of a search text: full-width spaces count as spaces, the text is
// cut at every space and the empty pieces are dropped.
std::vector<std::string> SearchWords(std::string_view text);

// The tag column of a file whose tags hold every word: the matching tags
// ("name:text") in slot order, each followed by two spaces. None when the
// file carries no tags or a word is in none of them. A text without words
// lists every file that carries tags.
std::optional<std::string> MatchingTags(const acquisition::CDataManager& data, const std::vector<std::string>& words);

// The folder a search starts in: the text with one trailing '/' removed.
std::string SearchRoot(std::string folder);

// One listed file: its path, the times of its first and last record as text,
// and its matching tags.
struct SearchHit {
    std::string path;
    std::string firstTime;
    std::string lastTime;
    std::string tags;
};

// Walks the folder and all its subfolders depth first, entries of a folder in
// name order, a subfolder where it stands in that order. Links to folders are
// not followed (a link that leads back up would never end); links to files
// are. Every file whose extension (any case) is registered for history
// documents is opened through its analyzer; a file that does not open is
// left out.
class FileSearch {
public:
    FileSearch(const acquisition::CAnalyzerRegistry& registry, const std::string& root, std::vector<std::string> words);

    // Takes up to `entries` entries of the walk and appends the listed files
    // to `hits`. False once the walk is over.
    bool Step(int entries, std::vector<SearchHit>* hits);

    bool Done() const { return folders_.empty(); }
    // History files opened so far.
    int FilesExamined() const { return examined_; }
    // The folder the walk is in; empty once it is over.
    std::string CurrentFolder() const;

private:
    struct Folder {
        std::string path;
        std::vector<std::string> entries;  // names, sorted
        size_t next = 0;
    };
    void Enter(const std::string& path);
    void Examine(const std::string& path, std::vector<SearchHit>* hits);

    const acquisition::CAnalyzerRegistry& registry_;
    std::vector<std::string> words_;
    std::vector<Folder> folders_;
    int examined_ = 0;
};

}  // namespace tools::search
