// The pace of the notices every acquiring instrument may send: a storm of
// them is one handling an interval, and a notice after a quiet interval is
// handled at once.
#include <gtest/gtest.h>

#include <vector>

#include "shell/frame/core/notice_pace.h"

namespace frame {
namespace {

// Notices every `everyMs` from 0 until `untilMs` (a steady clock), handled
// as the frame does: when its wait is over, the ones meanwhile dropped.
std::vector<int64_t> HandledAt(NoticePace& pace, int64_t everyMs, int64_t untilMs) {
    std::vector<int64_t> handled;
    int64_t due = -1;  // a handling waits until then
    for (int64_t now = 0; now <= untilMs + 1000; ++now) {
        if (now <= untilMs && now % everyMs == 0 && due < 0) due = now + pace.WaitMs(now);
        if (due >= 0 && now == due) {
            pace.Handled(now);
            handled.push_back(now);
            due = -1;
        }
    }
    return handled;
}

TEST(NoticePace, AStormIsOneHandlingAnIntervalAndAQuietNoticeIsHandledAtOnce) {
    const struct {
        const char* what;
        int64_t everyMs;
        int64_t untilMs;
        std::vector<int64_t> handled;
    } cases[] = {
        {"flips every millisecond for 2.5 s", 1, 2500, {0, 1000, 2000, 3000}},
        {"one notice a second, as the display timer", 1000, 3000, {0, 1000, 2000, 3000}},
        {"a notice every 1.5 s", 1500, 3000, {0, 1500, 3000}},
    };
    for (const auto& c : cases) {
        NoticePace pace(1000);
        EXPECT_EQ(HandledAt(pace, c.everyMs, c.untilMs), c.handled) << c.what;
    }
}

}  // namespace
}  // namespace frame
