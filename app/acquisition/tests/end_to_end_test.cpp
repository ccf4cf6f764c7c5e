// Acquisition from end to end, over a pseudo-terminal and over loopback TCP: a
// port with two simulated instruments on one line is connected, identified,
// configured and started; one instrument falls silent and comes back while the
// other goes on; the stop saves a history file for each, which opens through
// the registry and holds every value its instrument served, in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "acquisition/history_file.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "acquisition_fixture.h"
#include "sim/server.h"

namespace acquisition_test {
namespace {

using acquisition::CModuleList;
using acquisition::CQZEquip;
using acquisition::CQZModule;

enum class Transport { kPty, kTcp };

class EndToEnd : public AcquisitionTest, public ::testing::WithParamInterface<Transport> {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        const std::vector<sim::Slave*> line{&first.slave(), &second.slave()};
        server = GetParam() == Transport::kPty ? sim::Server::StartPty(line) : sim::Server::StartTcp(line);
    }

    // The values of the history file saved for an instrument, which must open
    // through the registry.
    std::vector<double> SavedValues(const std::string& instrumentFolder) {
        const std::string folder = productFolder + "saved/" + instrumentFolder;
        const std::vector<std::string> files = FilesBelow(folder);
        EXPECT_EQ(files.size(), 1u) << instrumentFolder;
        if (files.size() != 1) return {};
        EXPECT_EQ(files[0].rfind("DAT@", 0), 0u) << files[0];
        const std::string path = folder + "/" + files[0];
        acquisition::CHistoryFile file(registry);
        EXPECT_TRUE(file.Open(path)) << path;
        std::vector<double> values;
        for (const SavedRecord& record : ReadSavedRecords(path)) values.push_back(record.value);
        return values;
    }

    static std::vector<double> OneUpTo(int count) {
        std::vector<double> values;
        for (int i = 1; i <= count; ++i) values.push_back(i);
        return values;
    }

    CountingInstrument first{5};
    CountingInstrument second{6};
    std::unique_ptr<sim::Server> server;
};

TEST_P(EndToEnd, TwoInstrumentsOnOneLineThroughASilenceToTheirSavedFiles) {
    SetSaveParam(productFolder + "saved", 0, 0);
    TestHost host(registry, true);
    CModuleList list(host.timers);
    CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, 1, "Line", 0, ParamFor(*server)));
    ASSERT_NE(port, nullptr);
    port->AddDevice(std::make_unique<CQZEquip>(host, 1, "First", 1, Settings(5)));
    port->AddDevice(std::make_unique<CQZEquip>(host, 2, "Second", 1, Settings(6)));
    CQZEquip& one = *port->FindDevice(1);
    CQZEquip& two = *port->FindDevice(2);

    ASSERT_EQ(port->Connect(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
    ASSERT_EQ(one.State(), acquisition::kStateConfigured);
    ASSERT_EQ(two.State(), acquisition::kStateConfigured);
    EXPECT_EQ(two.Identity(), kIdentity);

    ASSERT_EQ(list.ConnectOrStartAll(-1), 1);
    ASSERT_TRUE(host.RunUntil([&] { return first.Served() >= 5 && second.Served() >= 5; }));

    second.SetSilent(true);
    // The status text follows on the user-interface thread.
    ASSERT_TRUE(host.RunUntil([&] {
        return two.CommStatus() == acquisition::kCommInterrupted && two.StatusText() == "无应答，请检查设备！";
    }));
    // The other instrument on the line goes on meanwhile.
    const int firstBefore = first.Served();
    ASSERT_TRUE(host.RunUntil([&] { return first.Served() >= firstBefore + 3; }));
    EXPECT_TRUE(host.RunUntil(
        [&] { return one.CommStatus() == acquisition::kCommNormal && one.StatusText() == "数据采集中..."; }));

    const int secondInSilence = second.Served();
    second.SetSilent(false);
    ASSERT_TRUE(host.RunUntil([&] {
        return second.Served() >= secondInSilence + 3 && two.CommStatus() == acquisition::kCommNormal &&
               two.StatusText() == "数据采集中...";
    }));

    EXPECT_EQ(list.StopAll(-1, 1), 1);
    EXPECT_EQ(port->State(), acquisition::kStateIdle);
    EXPECT_EQ(SavedValues("Line/First"), OneUpTo(first.Served()));
    EXPECT_EQ(SavedValues("Line/Second"), OneUpTo(second.Served()));
}

INSTANTIATE_TEST_SUITE_P(Transports, EndToEnd, ::testing::Values(Transport::kPty, Transport::kTcp),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                             return info.param == Transport::kPty ? std::string("Pty") : std::string("Tcp");
                         });

}  // namespace
}  // namespace acquisition_test
