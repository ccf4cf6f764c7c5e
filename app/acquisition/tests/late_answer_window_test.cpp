// When a failed poll's row says that the instrument answers late: its late
// answers came during the last few polls, whoever's poll took them in.
#include "acquisition/late_answer_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace acquisition_test {
namespace {

using acquisition::LateAnswerWindow;

// A poll: the link's count of the instrument's late answers when it begins
// and when it ends.
struct Poll {
    uint64_t atStart, atEnd;
};

TEST(LateAnswerWindow, AFailedPollIsLateWhereLateAnswersCameDuringTheLastPolls) {
    const struct {
        const char* name;
        std::vector<Poll> polls;  // the last one failed
        bool late;
    } cases[] = {
        {"none came", {{0, 0}, {0, 0}, {0, 0}}, false},
        {"one came during the poll", {{0, 0}, {0, 1}}, true},
        {"one came between polls (a line-mate's took it in)", {{0, 0}, {1, 1}}, true},
        {"one came two polls before", {{0, 1}, {1, 1}, {1, 1}}, true},
        {"it came three polls before: since then nothing of it", {{0, 1}, {1, 1}, {1, 1}, {1, 1}}, false},
        {"counted before the first poll of the acquisition", {{7, 7}, {7, 7}}, false},
        {"on a line that knew late answers, one more", {{7, 7}, {7, 8}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LateAnswerWindow window;
        for (const Poll& poll : c.polls) window.PollBegins(poll.atStart);
        EXPECT_EQ(window.Late(c.polls.back().atEnd), c.late);
    }
}

}  // namespace
}  // namespace acquisition_test
