// Logical timers: one system timer per logical id and owner, expiries to the
// right owner under its own id, nothing after a stop or after the owner went.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "acquisition/servers.h"
#include "acquisition/timer_base.h"
#include "manual_timers.h"

namespace acquisition_test {
namespace {

using acquisition::CMyTimer;

// Keeps the ids in the order they expired, so a test can check order as well as number.
class Recorder final : public CMyTimer {
public:
    explicit Recorder(acquisition::TimerService& timers) : CMyTimer(timers) {}
    void OnTimer(int id) override { fired.push_back(id); }
    std::vector<int> fired;
};

TEST(Timers, RestartingAnIdReplacesItsSystemTimer) {
    ManualTimers timers;
    Recorder owner(timers);
    owner.SetTimer(20, 1000);
    owner.SetTimer(20, 300);
    EXPECT_EQ(timers.SystemTimerCount(), 1u);
    // With a period of 300 the expiries fall at 300, 600 and 900. A first timer left running would
    // add a fourth at 1000.
    timers.Advance(1000);
    EXPECT_EQ(owner.fired, (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(timers.Period(owner, 20), 300u);
}

TEST(Timers, KillingReportsWhetherTheTimerRan) {
    ManualTimers timers;
    Recorder owner(timers);
    EXPECT_EQ(owner.KillTimer(21), 0);
    owner.SetTimer(21, 500);
    EXPECT_EQ(owner.KillTimer(21), 1);
    // The first kill removed the entry, so a second one finds nothing to stop.
    EXPECT_EQ(owner.KillTimer(21), 0);
    timers.Advance(2000);
    EXPECT_TRUE(owner.fired.empty());
}

TEST(Timers, AnExpiryQueuedBeforeTheStopCallsNothing) {
    ManualTimers timers;
    Recorder owner(timers);
    owner.SetTimer(10, 300);
    // Read before the kill, because the late expiry has to carry the id of a timer that once ran.
    const int64_t systemId = timers.LastSystemId();
    owner.KillTimer(10);
    timers.DeliverStale(systemId);
    EXPECT_TRUE(owner.fired.empty());
}

TEST(Timers, OwnersSharingAnIdReceiveOnlyTheirOwn) {
    ManualTimers timers;
    Recorder a(timers);
    Recorder b(timers);
    a.SetTimer(20, 1000);
    b.SetTimer(20, 400);
    b.SetTimer(21, 1000);
    // The second owner's id 20 expires at 400 and 800 and its id 21 at 1000, which gives 20, 20,
    // 21. The first owner's own 20 comes once, at 1000.
    timers.Advance(1000);
    EXPECT_EQ(a.fired, (std::vector<int>{20}));
    EXPECT_EQ(b.fired, (std::vector<int>{20, 20, 21}));
}

TEST(Timers, AnOwnerThatGoesStopsItsTimers) {
    ManualTimers timers;
    auto owner = std::make_unique<Recorder>(timers);
    owner->SetTimer(20, 100);
    owner->SetTimer(21, 100);
    const int64_t systemId = timers.LastSystemId();
    owner.reset();
    // Both timers must be gone, not just the one started last: the base destructor stops every id
    // of the owner.
    EXPECT_EQ(timers.SystemTimerCount(), 0u);
    timers.DeliverStale(systemId);  // would reach a deleted object
    timers.Advance(1000);
}

// The kill erases the entry being dispatched while OnTimer is still running, which works because
// Dispatch calls through a copy of it. Ten periods of 300 fit into the 3000 ms, yet the count
// stays at 1.
TEST(Timers, AnExpiryMayStopItsOwnTimer) {
    ManualTimers timers;
    struct OneShot final : CMyTimer {
        using CMyTimer::CMyTimer;
        void OnTimer(int id) override {
            ++count;
            KillTimer(id);
        }
        int count = 0;
    } owner(timers);
    owner.SetTimer(10, 300);
    timers.Advance(3000);
    EXPECT_EQ(owner.count, 1);
}

class Child final : public acquisition::IUnknowServer {
public:
    Child(acquisition::TimerService& timers, int id) : IUnknowServer(timers, id) {}
};

class Module final : public acquisition::IModule {
public:
    explicit Module(acquisition::TimerService& timers) : IModule(timers, 0) {}
};

TEST(Modules, ChildrenByIdRefuseADuplicate) {
    ManualTimers timers;
    Module module(timers);
    EXPECT_EQ(module.GetChildIdAt(0), -1);
    auto* seven = module.AddChild(std::make_unique<Child>(timers, 7));
    ASSERT_NE(seven, nullptr);
    seven->SetStatusText("first");
    // The refused child leaves the first one in place: the same pointer is found again, still with
    // the status text set on it before.
    EXPECT_EQ(module.AddChild(std::make_unique<Child>(timers, 7)), nullptr);
    EXPECT_EQ(module.FindChild(7), seven);
    EXPECT_EQ(seven->StatusText(), "first");
    EXPECT_EQ(seven->Parent(), &module);
    // Added after 7 but listed before it, since positions follow ascending ids and not the order
    // of adding.
    module.AddChild(std::make_unique<Child>(timers, 3));
    EXPECT_EQ(module.GetChildIdAt(0), 3);
    EXPECT_EQ(module.GetChildIdAt(1), 7);
    // A position past the last child gives -1, as position 0 did while the module was empty.
    EXPECT_EQ(module.GetChildIdAt(2), -1);
    EXPECT_EQ(module.FindChild(5), nullptr);
}

}  // namespace
}  // namespace acquisition_test
