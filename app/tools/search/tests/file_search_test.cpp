// The search over a folder of real history files: which files each search
// text lists, with which tags, and that the walk ends over a link loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "search_tree.h"
#include "text/date_time_text.h"
#include "tools/search/file_search.h"

namespace tools_test {
namespace {

using tools::search::FileSearch;
using tools::search::SearchHit;
using tools::search::SearchRoot;
using tools::search::SearchWords;

// Gives each test a fresh tree; the tree is made of copies of the base history file, so that file
// must exist first.
class FileSearchTest : public testing::Test {
protected:
    void SetUp() override {
        files = std::make_unique<TaggedHistory>();
        tree = std::make_unique<SearchTree>(*files);
    }

    // Calls Step until it returns false, the hits gathering in one vector in walk order. A walk
    // caught in the folder loop would never return false, so the number of steps is capped.
    std::vector<SearchHit> Search(const std::string& text, const std::string& folder) {
        FileSearch walk(files->registry(), SearchRoot(folder), SearchWords(text));
        std::vector<SearchHit> hits;
        for (int steps = 0; walk.Step(1, &hits); ++steps) {
            if (steps > 1000) {
                // ADD_FAILURE records the failure without returning, so the break is what ends the
                // loop; FAIL would not compile in a function that returns a value.
                ADD_FAILURE() << "the walk does not end";
                break;
            }
        }
        EXPECT_TRUE(walk.Done());
        EXPECT_EQ(walk.CurrentFolder(), "");
        return hits;
    }

    std::unique_ptr<TaggedHistory> files;
    std::unique_ptr<SearchTree> tree;
};

TEST(SearchWordsTest, SpacesOfBothWidthsSeparateWords) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(SearchWords("温度 A区"), (Words{"温度", "A区"}));
    EXPECT_EQ(SearchWords("温度\u3000A区"), (Words{"温度", "A区"}));
    // Leading, trailing and mixed runs of spaces leave no empty words.
    EXPECT_EQ(SearchWords("  温度 \u3000 A区  "), (Words{"温度", "A区"}));
    EXPECT_EQ(SearchWords("   "), Words{});
    EXPECT_EQ(SearchRoot("/data/history/"), "/data/history");
    EXPECT_EQ(SearchRoot("/data/history"), "/data/history");
    // The root keeps its slash, as dropping it would leave an empty path.
    EXPECT_EQ(SearchRoot("/"), "/");
}

// Hits are compared by position, so the order of the files is checked too. Tags are listed in slot
// order, not word order: the text 温度 A区 gives 位置:A区 from slot 0 before 介质:温度 from slot 1.
TEST_F(FileSearchTest, EachCriterionListsTheRightFilesWithTheirMatchingTags) {
    struct Row {
        std::string relative;
        std::string tags;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<Row> expected;
    };
    // Each listed tag reads as name, colon, text and two spaces, here 16 + 1 + 48 + 2 = 67 bytes.
    // P:xxxx matches across the colon, while Px would match only if the name ran straight on into
    // the text.
    const std::string full = std::string(kFullName) + ":" + std::string(48, 'x') + "  ";
    const Case cases[] = {
        {"two words, each in another tag", "温度 A区", {{"a.VGY", "位置:A区  介质:温度  "}}},
        {"a full-width space separates as well", "温度\u3000A区", {{"a.VGY", "位置:A区  介质:温度  "}}},
        {"unused slots and slots past the count never match", "A区", {{"a.VGY", "位置:A区  "}}},
        {"one word in several files; the link to a file counts, the link to a folder and the loop do not",
         "区",
         {{"a.VGY", "位置:A区  "}, {"link.VGY", "位置:B区  "}, {"sub/b.vgy", "位置:B区  "}}},
        {"a text of spaces lists every file with tags shown",
         "  ",
         {{"a.VGY", ""}, {"link.VGY", ""}, {"sub/b.vgy", ""}}},
        {"the words are matched with their case", "a区", {}},
        {"a word in no tag", "温度 Z区", {}},
        {"a name without a zero byte ends at its field", "Px", {}},
        {"name and text of a full tag", "P:xxxx", {{"link.VGY", full}, {"sub/b.vgy", full}}},
    };
    for (const Case& c : cases) {
        const std::vector<SearchHit> hits = Search(c.text, tree->root());
        // A wrong count ends the test here, since the loop below indexes the expected rows by hit.
        ASSERT_EQ(hits.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].path, tree->Path(c.expected[i].relative)) << c.what;
            EXPECT_EQ(hits[i].tags, c.expected[i].tags) << c.what;
        }
    }
}

TEST_F(FileSearchTest, AFolderWithItsSlashSearchesTheSameAndRowsCarryTheRecordPeriod) {
    const std::vector<SearchHit> with = Search("A区", tree->root() + "/");
    const std::vector<SearchHit> without = Search("A区", tree->root());
    ASSERT_EQ(with.size(), 1u);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_EQ(with[0].path, without[0].path);
    EXPECT_EQ(with[0].firstTime, app_text::FormatDateTimeText(files->FirstTime(), false));
    EXPECT_EQ(with[0].lastTime, app_text::FormatDateTimeText(files->LastTime(), false));
    // The two times must differ, or swapped fields would still pass the checks above.
    EXPECT_NE(with[0].firstTime, with[0].lastTime);
}

TEST_F(FileSearchTest, TheWalkGoesInStepsAndOpensOnlyHistoryFiles) {
    FileSearch walk(files->registry(), tree->root(), SearchWords("区"));
    std::vector<SearchHit> hits;
    std::vector<std::string> folders;
    while (walk.Step(1, &hits)) folders.push_back(walk.CurrentFolder());
    // a, broken, link, b and c; not d behind the folder link, not notes.txt.
    EXPECT_EQ(walk.FilesExamined(), 5);
    // The broken file and c, whose tag flag is off, are examined but give no hit.
    EXPECT_EQ(hits.size(), 3u);
    EXPECT_NE(std::find(folders.begin(), folders.end(), tree->Path("sub/deeper")), folders.end());
    for (const std::string& folder : folders) EXPECT_EQ(folder.find("loop"), std::string::npos) << folder;
}

}  // namespace
}  // namespace tools_test
