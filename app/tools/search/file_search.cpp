/*
 * Finds history files whose tags hold the search words. FileSearch keeps its position as a stack
 * of folders: Step takes entries from the top one, a subfolder is pushed and finished before its
 * parent goes on, and a file goes to Examine, which opens it and lets MatchingTags decide whether
 * it is listed. Since the position lives in that stack, a caller can pause after any Step and go
 * on later.
 */
#include "tools/search/file_search.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "acquisition/document_names.h"
#include "acquisition/file_extension.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"

namespace tools::search {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

}  // namespace

// Works on bytes, which is sound for UTF-8: the full-width space cannot start inside another
// character.
std::vector<std::string> SearchWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t at = 0; at < text.size();) {
        const bool fullWidth = text.substr(at, kFullWidthSpace.size()) == kFullWidthSpace;
        if (fullWidth || text[at] == ' ') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
            at += fullWidth ? kFullWidthSpace.size() : 1;
        } else {
            word += text[at++];
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// The words may be spread over different tags: with "unit:A1" and "site:North", the words "A1" and
// "North" give "unit:A1  site:North  ". The comparison is case-sensitive and covers names as well
// as texts.
std::optional<std::string> MatchingTags(const acquisition::CDataManager& data, const std::vector<std::string>& words) {
    const _tagDevConfig* config = data.Config();
    if (config == nullptr || config->FileTags.Shown == 0) return std::nullopt;
    // Both fields are read within their bytes: a name or text that fills its
    // field has no zero behind it.
    std::vector<std::optional<std::string>> tags(kMaxFileTags);
    for (int slot = 0; slot < FileTagCount(*config); ++slot) {
        const _tagFileTag& tag = config->FileTags.Tags[slot];
        if (tag.Used == 1)
            tags[slot] = views::ChannelNameText(data, tag.Name) + ":" + views::ChannelNameText(data, tag.Text);
    }
    std::vector<bool> matching(kMaxFileTags, false);
    for (const std::string& word : words) {
        bool found = false;
        // Goes on after the first hit, because each tag that holds the word belongs in the column.
        for (int slot = 0; slot < kMaxFileTags; ++slot) {
            if (tags[slot] && tags[slot]->find(word) != std::string::npos) {
                matching[slot] = true;
                found = true;
            }
        }
        if (!found) return std::nullopt;
    }
    std::string column;
    for (int slot = 0; slot < kMaxFileTags; ++slot) {
        if (matching[slot]) column += *tags[slot] + "  ";
    }
    return column;
}

std::string SearchRoot(std::string folder) {
    // The size test keeps "/" itself from becoming empty.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

FileSearch::FileSearch(const acquisition::CAnalyzerRegistry& registry, const std::string& root,
                       std::vector<std::string> words)
    : registry_(registry), words_(std::move(words)) {
    Enter(root);
}

// A folder that cannot be read is still pushed, with the names read so far or none, and Step later
// drops it.
void FileSearch::Enter(const std::string& path) {
    Folder folder;
    folder.path = path;
    std::error_code error;
    for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
        folder.entries.push_back(it->path().filename().string());
    }
    std::sort(folder.entries.begin(), folder.entries.end());
    folders_.push_back(std::move(folder));
}

// Leaving a finished folder uses up one of `entries` too, so a long run of empty folders cannot
// stretch a single step.
bool FileSearch::Step(int entries, std::vector<SearchHit>* hits) {
    for (int taken = 0; taken < entries && !folders_.empty(); ++taken) {
        Folder& folder = folders_.back();
        if (folder.next == folder.entries.size()) {
            folders_.pop_back();
            continue;
        }
        // `next` moves on before the entry is looked at, so one that fails is skipped and not met
        // again.
        const std::string path = (fs::path(folder.path) / folder.entries[folder.next++]).string();
        std::error_code error;
        // Looks at a link itself, not at its target: a linked folder then fails both tests below.
        const fs::file_status own = fs::symlink_status(path, error);
        if (error) continue;
        if (fs::is_directory(own)) {
            Enter(path);  // invalidates `folder`
        } else if (fs::is_regular_file(fs::status(path, error)) && !error) {
            Examine(path, hits);
        }
    }
    return !folders_.empty();
}

// Files with other extensions are dropped before opening. The count also includes files that then
// fail to open.
void FileSearch::Examine(const std::string& path, std::vector<SearchHit>* hits) {
    if (registry_.GetDocStringForExt(acquisition::ExtensionOf(path)) != acquisition::kHistoryDocName) return;
    ++examined_;
    acquisition::CDataManager data(registry_);
    if (!data.OpenFile(path)) return;
    const std::optional<std::string> tags = MatchingTags(data, words_);
    if (!tags) return;
    hits->push_back({path, app_text::FormatDateTimeText(data.Config()->FirstTime, false),
                     app_text::FormatDateTimeText(data.Config()->LastTime, false), *tags});
}

std::string FileSearch::CurrentFolder() const { return folders_.empty() ? std::string() : folders_.back().path; }

}  // namespace tools::search
