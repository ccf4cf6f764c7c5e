// The recent files of the File menu: newest first, four at most, kept in the
// user's product folder, and their menu texts.
#include "shell/frame/core/recent_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/profile.h"

namespace frame {
namespace {

// The profile is a real file that outlives a list object, so it is removed on both sides of each
// test. Removing a file that does not exist is no error.
class RecentFiles : public testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(RecentFilesProfilePath()); }
    void TearDown() override { std::filesystem::remove(RecentFilesProfilePath()); }
};

TEST_F(RecentFiles, NewestFirstFourAtMostAndKeptForTheNextStart) {
    RecentFileList list(RecentFilesProfilePath());
    EXPECT_TRUE(list.Paths().empty());
    // Five paths go in, one more than the list holds, so the first one, a.TVH, drops out.
    for (const char* path : {"/d/a.TVH", "/d/b.TVH", "/d/c.HNV", "/d/d.JUQ", "/d/e.TVH"}) list.Add(path);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/d/e.TVH", "/d/d.JUQ", "/d/c.HNV", "/d/b.TVH"}));
    list.Add("/d/c.HNV");
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/d/c.HNV", "/d/e.TVH", "/d/d.JUQ", "/d/b.TVH"}))
        << "a file opened again moves up, once";
    // Positions count from 0, so this drops e.TVH. Position 7 is past the end and changes nothing.
    list.Remove(1);
    list.Remove(7);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"/d/c.HNV", "/d/d.JUQ", "/d/b.TVH"}));

    // Profile keys count from 1, so File2 is the entry at position 1. It also shows that the keys
    // close up after a removal.
    EXPECT_EQ(platform::ProfileReadString(RecentFilesProfilePath(), "Recent File List", "File2", ""), "/d/d.JUQ");
    EXPECT_EQ(RecentFileList(RecentFilesProfilePath()).Paths(), list.Paths());
}

TEST_F(RecentFiles, GapsAndRepeatsInTheProfileAreSkipped) {
    const std::string profile = RecentFilesProfilePath();
    // The profile is written directly here, not through a list, so the test makes its folder
    // itself.
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
    ASSERT_TRUE(platform::ProfileWriteString(profile, "Recent File List", "File1", "/x/one.TVH"));
    ASSERT_TRUE(platform::ProfileWriteString(profile, "Recent File List", "File3", "/x/two.TVH"));
    // File2 is missing and File4 repeats File1, so four possible keys give two paths, in key
    // order.
    ASSERT_TRUE(platform::ProfileWriteString(profile, "Recent File List", "File4", "/x/one.TVH"));
    EXPECT_EQ(RecentFileList(profile).Paths(), (std::vector<std::string>{"/x/one.TVH", "/x/two.TVH"}));
}

TEST(RecentFileMenuText, NumberedShortenedAndAmpersandsKept) {
    EXPECT_EQ(RecentFileMenuText(0, "/data/a.TVH"), "&1 /data/a.TVH");
    // Position 3 is shown as 4. The ampersand in the folder name is doubled because a single one
    // would mark a shortcut letter in the menu.
    EXPECT_EQ(RecentFileMenuText(3, "/data/R&D/温度.HNV"), "&4 /data/R&&D/温度.HNV");
    const std::string deep = "/home/operator/plants/north/line-4/recorders/2025/march/week-10/UPLOAD@K04T771.TVH";
    // The first folder stays and the folders after it give way to "..." until the rest fits. This
    // path shrinks from 82 to 57 characters; keeping line-4 as well would take 64.
    EXPECT_EQ(RecentFileMenuText(1, deep), "&2 /home/.../recorders/2025/march/week-10/UPLOAD@K04T771.TVH");
    const std::string longName = "/d/e/" + std::string(70, 'x') + ".TVH";
    EXPECT_EQ(RecentFileMenuText(0, longName), "&1 /d/.../" + std::string(70, 'x') + ".TVH")
        << "the file name itself is never cut";
    // With a single folder there is nothing between it and the file name to replace, so the long
    // path stays whole.
    const std::string nothingToLeaveOut = "/d/" + std::string(70, 'y') + ".TVH";
    EXPECT_EQ(RecentFileMenuText(0, nothingToLeaveOut), "&1 " + nothingToLeaveOut);
}

}  // namespace
}  // namespace frame
