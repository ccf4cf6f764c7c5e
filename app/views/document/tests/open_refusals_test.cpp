// The refusals of files opened together: gathered while a batch lives and
// told in one message when it ends, each file with its reason; a file opened
// by itself is told at once, as it always was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_prompt.h"
#include "views/document/document_texts.h"
#include "views/document/open_refusals.h"

namespace views {
namespace {

class OpenRefusals : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app_text::RegisterTextTable(DocumentTexts())); }
};

std::vector<OpenRefusal> Files(size_t count) {
    std::vector<OpenRefusal> refusals;
    for (size_t i = 1; i <= count; ++i) refusals.push_back({"/d/" + std::to_string(i) + ".tvh", "打开的文件过多"});
    return refusals;
}

TEST_F(OpenRefusals, OneMessageNamesEachFileWithItsReasonAndTheRestInItsDetails) {
    struct Case {
        const char* what;
        std::vector<OpenRefusal> refusals;
        std::string text;
        std::string details;
    } cases[] = {
        {"one file, as alone", {{"/d/a.tvh", "文件已损坏"}}, "文件打开失败\n/d/a.tvh\n文件已损坏", ""},
        {"one file without a reason", {{"/d/a.tvh", ""}}, "文件打开失败\n/d/a.tvh", ""},
        {"several",
         {{"/d/a.tvh", "文件已损坏"}, {"/d/b.tvh", ""}, {"/d/c.lmr", "打开的文件过多"}},
         "3 个文件打开失败：\n\n/d/a.tvh\n文件已损坏\n\n/d/b.tvh\n\n/d/c.lmr\n打开的文件过多",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OpenRefusalsMessage message = RefusalsMessage(c.refusals);
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.details, c.details);
    }

    // More than a message can show: the first named, then how many more; all in the details.
    const std::vector<OpenRefusal> many = Files(kRefusalsNamed + 3);
    const OpenRefusalsMessage message = RefusalsMessage(many);
    EXPECT_TRUE(message.text.starts_with(std::to_string(many.size()) + " 个文件打开失败：\n\n/d/1.tvh\n"))
        << message.text;
    const std::string last = "/d/" + std::to_string(kRefusalsNamed) + ".tvh\n打开的文件过多";
    EXPECT_TRUE(message.text.ends_with(last + "\n\n另有 3 个文件打开失败，每个文件及原因见详细信息。")) << message.text;
    EXPECT_EQ(message.text.find("/d/" + std::to_string(kRefusalsNamed + 1) + ".tvh"), std::string::npos);
    for (const OpenRefusal& refusal : many)
        EXPECT_NE(message.details.find(refusal.path + "\n" + refusal.reason), std::string::npos) << refusal.path;
}

TEST_F(OpenRefusals, ABatchTellsWhatItGatheredOnceAndAFileAloneIsToldAtOnce) {
    text_test::RecordingPrompt prompt;
    EXPECT_EQ(RefusalToTellNow({"/d/a.tvh", "x"}), "文件打开失败\n/d/a.tvh\nx");
    {
        const OpenRefusalBatch batch;
        EXPECT_EQ(RefusalToTellNow({"/d/a.tvh", "x"}), "");
        {
            // One opened inside another (its message ran the event loop, say)
            // tells its own.
            const OpenRefusalBatch inner;
            EXPECT_EQ(RefusalToTellNow({"/d/c.tvh", "z"}), "");
        }
        EXPECT_EQ(prompt.warned, std::vector<std::string>{"文件打开失败\n/d/c.tvh\nz"});
        EXPECT_EQ(RefusalToTellNow({"/d/b.tvh", "y"}), "");
    }
    EXPECT_EQ(prompt.warned, (std::vector<std::string>{"文件打开失败\n/d/c.tvh\nz",
                                                       "2 个文件打开失败：\n\n/d/a.tvh\nx\n\n/d/b.tvh\ny"}));
    EXPECT_EQ(RefusalToTellNow({"/d/e.tvh", ""}), "文件打开失败\n/d/e.tvh");
    { const OpenRefusalBatch nothingRefused; }
    EXPECT_EQ(prompt.warned.size(), 2u);
}

}  // namespace
}  // namespace views
