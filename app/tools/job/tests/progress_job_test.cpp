// The job helper on the offscreen platform: what the work reports and its end
// reach the window thread in order, cancel stops the work, a job destroyed
// during its run waits for its thread and tells nothing afterwards, and the
// modal progress dialog returns once the work has ended, also when cancelled.
#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "qt_test.h"
#include "tools/job/progress_job.h"

namespace tools {
namespace {

using testing_support::WaitFor;

class ProgressJobTest : public testing_support::QtTest<> {};

// Work of `steps` steps that waits for `release` before each one, so a test
// decides how far it gets.
JobWork SteppedWork(int steps, std::atomic<int>& release, std::atomic<int>& done, std::atomic<bool>& sawCancel) {
    return [steps, &release, &done, &sawCancel](const std::atomic<bool>& cancel, const JobProgress& progress) {
        for (int i = 0; i < steps; ++i) {
            while (release.load() <= i && !cancel) std::this_thread::yield();
            if (cancel) {
                sawCancel = true;
                return;
            }
            progress(static_cast<uint64_t>(i + 1), static_cast<uint64_t>(steps));
            done = i + 1;  // after its progress call is on its way
        }
    };
}

TEST_F(ProgressJobTest, ProgressAndTheEndReachTheWindowThreadInOrder) {
    ProgressJob job;
    std::atomic<int> release{0}, done{0};
    std::atomic<bool> sawCancel{false};
    std::vector<int> steps;
    int finished = 0;
    const std::thread::id windowThread = std::this_thread::get_id();
    bool allOnWindowThread = true;
    ASSERT_TRUE(job.Start(
        SteppedWork(4, release, done, sawCancel),
        [&](int step) {
            allOnWindowThread &= std::this_thread::get_id() == windowThread;
            steps.push_back(step);
        },
        [&] {
            allOnWindowThread &= std::this_thread::get_id() == windowThread;
            EXPECT_FALSE(job.Running()) << "the thread is joined before the end is told";
            ++finished;
        }));
    EXPECT_TRUE(job.Running());
    EXPECT_FALSE(job.Start([](const std::atomic<bool>&, const JobProgress&) {}, {}, {})) << "one run at a time";
    release = 2;
    ASSERT_TRUE(WaitFor([&] { return steps.size() == 2; }));
    EXPECT_EQ(finished, 0);
    release = 4;
    ASSERT_TRUE(WaitFor([&] { return finished == 1; }));
    EXPECT_EQ(steps, (std::vector<int>{250, 500, 750, 1000}));
    EXPECT_TRUE(allOnWindowThread);
    EXPECT_FALSE(sawCancel);
    // The finished job takes the next run.
    ASSERT_TRUE(job.Start([](const std::atomic<bool>&, const JobProgress&) {}, {}, [&] { ++finished; }));
    ASSERT_TRUE(WaitFor([&] { return finished == 2; }));
}

TEST_F(ProgressJobTest, CancelStopsTheWorkAndTheEndIsStillTold) {
    ProgressJob job;
    std::atomic<int> release{1}, done{0};
    std::atomic<bool> sawCancel{false};
    bool finished = false;
    job.Start(SteppedWork(1000, release, done, sawCancel), {}, [&] { finished = true; });
    ASSERT_TRUE(WaitFor([&] { return done == 1; }));
    job.Cancel();
    ASSERT_TRUE(WaitFor([&] { return finished; }));
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(done, 1);
}

TEST_F(ProgressJobTest, AJobGoneDuringItsRunWaitsForItsThreadAndTellsNothingAfterwards) {
    std::atomic<int> release{0}, done{0};
    std::atomic<bool> sawCancel{false};
    int told = 0;
    {
        auto owner = std::make_unique<QWidget>();
        auto* job = new ProgressJob(owner.get());
        job->Start(
            SteppedWork(10, release, done, sawCancel), [&](int) { ++told; }, [&] { ++told; });
        release = 1;                                  // one progress call is queued for a job that is about to go
        while (done != 1) std::this_thread::yield();  // serving no events meanwhile
    }                                                 // the window closes with its job
    EXPECT_TRUE(sawCancel);
    QApplication::processEvents();
    EXPECT_EQ(told, 0);
}

TEST_F(ProgressJobTest, StopWaitsForTheThread) {
    ProgressJob job;
    std::atomic<int> release{0}, done{0};
    std::atomic<bool> sawCancel{false};
    job.Start(SteppedWork(10, release, done, sawCancel), {}, {});
    job.Stop();
    EXPECT_FALSE(job.Running());
    EXPECT_TRUE(sawCancel);
}

TEST_F(ProgressJobTest, TheModalProgressDialogReturnsOnceTheWorkHasEnded) {
    QWidget owner;
    owner.show();
    std::atomic<int> release{0}, done{0};
    std::atomic<bool> sawCancel{false};
    bool sawDialog = false;
    // While the work waits, the dialog shows; then the work is let go.
    QTimer::singleShot(0, &owner, [&] {
        ASSERT_TRUE(WaitFor([&] { return owner.findChild<QProgressDialog*>() != nullptr; }));
        auto* window = owner.findChild<QProgressDialog*>();
        EXPECT_EQ(window->windowTitle(), "title");
        EXPECT_EQ(window->labelText(), "working");
        sawDialog = true;
        release = 3;
    });
    RunUnderProgressDialog(&owner, "title", "working", "stop", SteppedWork(3, release, done, sawCancel));
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(sawCancel);

    // Its cancel button stops the work, and the call returns.
    done = 0;
    release = 1;
    QTimer::singleShot(0, &owner, [&] {
        ASSERT_TRUE(WaitFor([&] { return done == 1 && owner.findChild<QProgressDialog*>() != nullptr; }));
        auto* window = owner.findChild<QProgressDialog*>();
        QPushButton* cancel = window->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "stop");
        cancel->click();
    });
    RunUnderProgressDialog(&owner, "title", "working", "stop", SteppedWork(1000, release, done, sawCancel));
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tools
