// The follow-newest base: its logical timers call OnTimer with their own
// numbers until they are stopped.
#include <QTest>
#include <vector>

#include "qt_test.h"
#include "views/widgets/flash_view.h"

namespace {

class Recorder : public CFlashView {
public:
    // The member's initialiser runs before this body, so the bound flag already holds true.
    // SetFollowing later writes through the binding.
    Recorder() { BindFollow(follow); }
    bool follow = true;
    std::vector<int> fired;

protected:
    void OnTimer(int id) override { fired.push_back(id); }
};

using FlashView = testing_support::QtTest<>;

TEST_F(FlashView, LogicalTimersFireWithTheirNumbersUntilStopped) {
    Recorder recorder;
    EXPECT_TRUE(recorder.Following());
    recorder.SetFollowing(false);
    EXPECT_FALSE(recorder.follow);
    recorder.SetTimer(20, 5);
    recorder.SetTimer(20, 5);  // restarted, not doubled
    recorder.SetTimer(21, 5);
    // Six firings leave room for both timers to appear; their order is not checked.
    ASSERT_TRUE(testing_support::WaitFor([&] { return recorder.fired.size() >= 6; }));
    EXPECT_NE(std::find(recorder.fired.begin(), recorder.fired.end(), 20), recorder.fired.end());
    EXPECT_NE(std::find(recorder.fired.begin(), recorder.fired.end(), 21), recorder.fired.end());
    EXPECT_TRUE(recorder.KillTimer(20));
    EXPECT_TRUE(recorder.KillTimer(21));
    // A number that was never started reports false.
    EXPECT_FALSE(recorder.KillTimer(22));
    const size_t fired = recorder.fired.size();
    // The wait runs the event loop for six periods, so a timer still alive would add to the count.
    QTest::qWait(30);
    EXPECT_EQ(recorder.fired.size(), fired);
}

}  // namespace
