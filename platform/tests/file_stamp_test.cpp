// A file's stamp: equal while the file stands as it was, different once it is
// rewritten in place or replaced by a rename, even with the same bytes.
#include "platform/file_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "temp_folder.h"

namespace {

TEST(FileStamp, ChangesWithTheFileAndOnlyThen) {
    testing_support::TempFolder folder{"file-stamp"};
    const std::string path = folder.path() + "/Config.ini";
    const platform::FileStamp missing = platform::StampOf(path);
    EXPECT_FALSE(missing.exists);
    EXPECT_EQ(missing, platform::StampOf(path));
    EXPECT_FALSE(platform::StampOf("").exists);

    std::ofstream(path) << "[ViewAllParam]\nNumH=6\n";
    const platform::FileStamp written = platform::StampOf(path);
    EXPECT_TRUE(written.exists);
    EXPECT_FALSE(written == missing);
    EXPECT_EQ(written, platform::StampOf(path));

    // The same bytes again, through a rename: another file.
    platform::AtomicFile replacement(path);
    ASSERT_TRUE(replacement.IsOpen());
    ASSERT_TRUE(replacement.Write(std::string_view("[ViewAllParam]\nNumH=6\n")));
    ASSERT_TRUE(replacement.Commit());
    const platform::FileStamp replaced = platform::StampOf(path);
    EXPECT_FALSE(replaced == written);

    // Rewritten in place to another length.
    std::ofstream(path, std::ios::app) << "NumV=4\n";
    EXPECT_FALSE(platform::StampOf(path) == replaced);

    std::filesystem::remove(path);
    EXPECT_EQ(platform::StampOf(path), missing);
}

}  // namespace
