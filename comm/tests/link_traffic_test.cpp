// The traffic observer against the simulated instrument on both lines: every
// frame sent and read reaches it as it went on the wire, failures included;
// nothing does once it is removed; and it can be installed and removed from
// another thread while a link exchanges.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "link_traffic.h"
#include "sim_bench.h"

using comm_test::Bytes;
using wirelink::TrafficDirection;

namespace {

struct Seen {
    TrafficDirection direction;
    std::chrono::system_clock::time_point time;
    Bytes bytes;
    size_t headerSize, checkSize;
    int result;
    const CModbusR* link;
};

class Recorder final : public wirelink::TrafficObserver {
public:
    void OnFrame(const wirelink::TrafficFrame& f) override {
        const std::lock_guard lock(mutex_);
        seen_.push_back(
            {f.direction, f.time, Bytes(f.bytes, f.bytes + f.size), f.headerSize, f.checkSize, f.result, f.link});
    }
    std::vector<Seen> Taken() {
        const std::lock_guard lock(mutex_);
        return std::exchange(seen_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Seen> seen_;
};

// Uninstalls whatever a test installed, so that no observer outlives it.
struct ObserverGuard {
    ~ObserverGuard() { CModbusR::SetTrafficObserver(nullptr); }
};

using comm_test::ExpectedTen;
using comm_test::kReadTen;
using comm_test::Line;
using comm_test::SimBench;

int Exchange(SimBench& bench, const Bytes& request) {
    Bytes reply;
    return bench.Exchange(request, reply);
}

class Traffic : public testing::TestWithParam<Line> {};

}  // namespace

TEST_P(Traffic, EveryFrameReachesTheObserverAsItWentOnTheWire) {
    const bool serial = GetParam() == Line::kSerial;
    ObserverGuard guard;
    SimBench bench(GetParam());
    auto recorder = std::make_shared<Recorder>();
    CModbusR::SetTrafficObserver(recorder);

    const auto before = std::chrono::system_clock::now();
    ASSERT_EQ(Exchange(bench, kReadTen), 23);
    const auto after = std::chrono::system_clock::now();
    std::vector<Seen> seen = recorder->Taken();
    ASSERT_EQ(seen.size(), 2u);
    const size_t header = serial ? 0 : 6, check = serial ? 2 : 0;
    for (const Seen& s : seen) {
        EXPECT_EQ(s.link, &bench.link);
        EXPECT_EQ(s.headerSize, header);
        EXPECT_EQ(s.checkSize, check);
        EXPECT_GE(s.time, before);
        EXPECT_LE(s.time, after);
        // The caller's frame lies between header and check bytes.
        ASSERT_EQ(s.bytes.size(), header + (s.direction == TrafficDirection::kSent ? 6 : 23) + check);
    }
    EXPECT_EQ(seen[0].direction, TrafficDirection::kSent);
    EXPECT_EQ(seen[0].result, serial ? 8 : 12);
    EXPECT_EQ(Bytes(seen[0].bytes.begin() + long(header), seen[0].bytes.end() - long(check)), kReadTen);
    if (serial) {
        EXPECT_EQ(seen[0].bytes, (Bytes{0x01, 0x03, 0x00, 0x00, 0x00, 0x0A, 0xC5, 0xCD}));
    } else {
        EXPECT_EQ(Bytes(seen[0].bytes.begin(), seen[0].bytes.begin() + 6), (Bytes{0x00, 0x01, 0x00, 0x00, 0x00, 0x06}));
    }
    EXPECT_EQ(seen[1].direction, TrafficDirection::kReceived);
    EXPECT_EQ(seen[1].result, 23);
    EXPECT_LE(seen[0].time, seen[1].time);
    EXPECT_EQ(Bytes(seen[1].bytes.begin() + long(header), seen[1].bytes.end() - long(check)), ExpectedTen());

    // Failed replies are reported too, with what arrived of them.
    bench.server->Inject({sim::Fault::kSilence});
    EXPECT_EQ(Exchange(bench, kReadTen), serial ? 0 : -1);
    seen = recorder->Taken();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].direction, TrafficDirection::kReceived);
    EXPECT_TRUE(seen[1].bytes.empty());
    EXPECT_EQ(seen[1].result, serial ? 0 : -1);
    if (serial) {
        bench.server->Inject({sim::Fault::kBadCrc});
        EXPECT_EQ(Exchange(bench, kReadTen), 0);
        seen = recorder->Taken();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].bytes.size(), 25u) << "the whole frame with its bad check";
        EXPECT_EQ(seen[1].result, 0);
    }

    // Removed, it sees nothing more and is no longer held by the link.
    CModbusR::SetTrafficObserver(nullptr);
    EXPECT_EQ(Exchange(bench, kReadTen), 23);
    EXPECT_TRUE(recorder->Taken().empty());
    EXPECT_EQ(recorder.use_count(), 1);
}

TEST_P(Traffic, InstallingAndRemovingFromAnotherThreadWhileExchanging) {
    ObserverGuard guard;
    SimBench bench(GetParam());
    std::atomic<bool> stop{false};
    std::atomic<int> installs{0};
    std::thread monitor([&] {
        // As a monitor window would: start and stop watching at any moment.
        while (!stop.load()) {
            CModbusR::SetTrafficObserver(std::make_shared<Recorder>());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            CModbusR::SetTrafficObserver(nullptr);
            installs.fetch_add(1);
        }
    });
    // On a busy machine the monitor may not run before forty exchanges are
    // over: exchange until it has installed and removed a few times.
    int exchanges = 0, failures = 0;
    while (exchanges < 40 || installs.load() < 3) {
        if (Exchange(bench, kReadTen) != 23) ++failures;
        ++exchanges;
    }
    stop.store(true);
    monitor.join();
    EXPECT_EQ(failures, 0) << "of " << exchanges;
}

INSTANTIATE_TEST_SUITE_P(Lines, Traffic, testing::Values(Line::kSerial, Line::kTcp),
                         [](const testing::TestParamInfo<Line>& info) { return comm_test::LineName(info.param); });
