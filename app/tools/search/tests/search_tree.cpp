/*
 * Builds on disk the folder tree that the search tests walk: edited copies of one history file,
 * two files that are no history, and links to a file, to an outside folder and to a parent folder.
 */
#include "search_tree.h"

#include <cstring>
#include <fstream>

#include "platform/folders.h"

namespace tools_test {
namespace fs = std::filesystem;

SearchTree::SearchTree(const TaggedHistory& files) {
    const fs::path base = fs::path(platform::ApplicationDataFolder()) / "search";
    root_ = (base / "tree").string();
    // Made afresh: the folder is the process's, and an earlier test's tree may be there.
    fs::remove_all(base);
    fs::create_directories(base / "tree" / "sub" / "deeper");
    fs::create_directories(base / "elsewhere");

    files.WriteCopy(Path("a.VGY"), [](_tagDevConfig& config) {
        // SetTags marks all four slots used and counts them, so the two edits must follow it.
        // Slots 2 and 3 also hold A区 and would show up as extra tags if they were matched.
        SetTags(config, {{"位置", "A区"}, {"介质", "温度"}, {"旧", "A区"}, {"外", "A区"}});
        config.FileTags.Tags[2].Used = 0;
        config.FileTags.Count = 3;  // slot 3 is in use but past the count
    });
    files.WriteCopy(Path("sub/b.vgy"), [](_tagDevConfig& config) {
        SetTags(config, {{"位置", "B区"}, {"x", "x"}});
        std::memcpy(config.FileTags.Tags[1].Name, kFullName, sizeof config.FileTags.Tags[1].Name);
        std::memset(config.FileTags.Tags[1].Text, 'x', sizeof config.FileTags.Tags[1].Text);
    });
    files.WriteCopy(Path("sub/deeper/c.VGY"), [](_tagDevConfig& config) {
        SetTags(config, {{"位置", "C区"}});
        config.FileTags.Shown = 0;
    });
    files.WriteCopy((base / "elsewhere" / "d.VGY").string(), [](_tagDevConfig& config) {
        SetTags(config, {{"位置", "D区"}});
    });
    std::ofstream(Path("broken.VGY")) << "not a history file";
    std::ofstream(Path("notes.txt")) << "位置 A区";
    // A relative target resolves from the link's own folder: the root here, and sub for the loop
    // below, whose parent is the root.
    fs::create_symlink("sub/b.vgy", Path("link.VGY"));
    fs::create_directory_symlink(base / "elsewhere", Path("outside"));
    fs::create_directory_symlink("..", Path("sub/loop"));
}

}  // namespace tools_test
