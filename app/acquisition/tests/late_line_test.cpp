// A line of three simulated instruments, over a pseudo-terminal and over TCP,
// where the middle one answers some polls one to three seconds late while its
// line-mates answer at once: every record saved holds its own instrument's
// value or is missing (a break), never another poll's or another
// instrument's; and on the serial line the late instrument's reply wait grows
// from its late answers until it covers them.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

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

enum class LineOver { kPty, kTcp };

struct LineInstrument {
    uint8_t address;
    int base;  // its values are base + 1, base + 2, ...
    const char* name;
};
constexpr LineInstrument kInstruments[] = {{1, 10000, "First"}, {2, 20000, "Late"}, {3, 30000, "Third"}};
constexpr int kLate = 1;  // the middle one

class LateLine : public AcquisitionTest, public ::testing::WithParamInterface<LineOver> {
protected:
    void SetUp() override {
        AcquisitionTest::SetUp();
        SetSaveParam(productFolder + "saved", 0, 0);
        std::vector<sim::Slave*> slaves;
        for (auto& instrument : instruments) slaves.push_back(&instrument->slave());
        server = GetParam() == LineOver::kPty ? sim::Server::StartPty(slaves) : sim::Server::StartTcp(slaves);
    }

    // The next `count` replies of the late instrument come `ms` after their
    // requests, on their own timers (in order).
    void AnswerLate(int ms, int count = 1) {
        sim::Fault fault;
        fault.kind = sim::Fault::kDeferredReply;
        fault.delayMs = ms;
        fault.count = count;
        fault.address = kInstruments[kLate].address;
        server->Inject(fault);
    }

    // The values in the instrument's saved file.
    std::set<int> SavedValues(const LineInstrument& instrument) {
        const std::string folder = productFolder + "saved/Line/" + instrument.name;
        const std::vector<std::string> files = FilesBelow(folder);
        EXPECT_EQ(files.size(), 1u) << instrument.name;
        std::set<int> values;
        if (files.size() == 1)
            for (const SavedRecord& record : ReadSavedRecords(folder + "/" + files[0]))
                values.insert(static_cast<int>(record.value));
        return values;
    }

    // A port of the three instruments on `param`'s line, connected and acquiring.
    CQZModule& StartLine(const CModbusR::_tagCommParam& param) {
        CQZModule* port = list.AddPort(std::make_unique<CQZModule>(host, 1, "Line", 0, param));
        for (const LineInstrument& i : kInstruments)
            port->AddDevice(std::make_unique<CQZEquip>(host, i.address, i.name, 1, Settings(i.address)));
        EXPECT_EQ(port->Connect(0), 1);
        EXPECT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
        EXPECT_EQ(list.ConnectOrStartAll(-1), 1);
        return *port;
    }

    std::vector<std::unique_ptr<CountingInstrument>> instruments = [] {
        std::vector<std::unique_ptr<CountingInstrument>> made;
        for (const LineInstrument& i : kInstruments)
            made.push_back(std::make_unique<CountingInstrument>(i.address, i.base));
        return made;
    }();
    std::unique_ptr<sim::Server> server;
    TestHost host{registry, true};
    CModuleList list{host.timers};
};

TEST_P(LateLine, EveryRecordHoldsItsOwnInstrumentsValueAndTheLateOnesWaitGrows) {
    CModbusR::_tagCommParam param = ParamFor(*server);
    // A short port reply wait, and a link whose own reply time (the longest a
    // learned wait may grow to) is longer than the lateness: 1200 baud.
    param.CommSleep = 20;
    param.Baudrate = 1200;
    CQZModule* port = &StartLine(param);
    ASSERT_TRUE(host.RunUntil([&] {
        for (const auto& instrument : instruments)
            if (instrument->Served() < 5) return false;
        return true;
    }));
    CountingInstrument& late = *instruments[kLate];
    const CQZEquip& lateOne = *port->FindDevice(kInstruments[kLate].address);

    // Two seconds late, while it waits a few hundred milliseconds: its poll
    // fails, and its answer comes while the others are asked.
    AnswerLate(2000);
    ASSERT_TRUE(host.RunUntil([&] { return port->NotAnswering(lateOne); }));
    ASSERT_TRUE(host.RunUntil([&] { return !port->NotAnswering(lateOne); }));

    // Three seconds and one second late: on the serial line its wait has
    // learned from the answer it gave late, and it gets the late values.
    std::vector<int> servedLate;
    for (const int lateMs : {3000, 1000}) {
        SCOPED_TRACE(lateMs);
        const int served = late.Served();
        AnswerLate(lateMs);
        ASSERT_TRUE(host.RunUntil([&] { return late.Served() >= served + 3; }));
        for (int n = served + 1; n <= served + 3; ++n) servedLate.push_back(kInstruments[kLate].base + n);
    }
    host.RunFor(500);
    EXPECT_EQ(list.StopAll(-1, acquisition::kSaveOnStop), 1);

    for (size_t k = 0; k < std::size(kInstruments); ++k) {
        const LineInstrument& instrument = kInstruments[k];
        SCOPED_TRACE(instrument.name);
        const std::set<int> values = SavedValues(instrument);
        EXPECT_GE(values.size(), 5u);
        for (const int value : values) {
            EXPECT_GT(value, instrument.base) << "another instrument's or another request's value";
            EXPECT_LE(value, instrument.base + instruments[k]->Served()) << "another instrument's value";
        }
    }
    // On TCP the port opens its link again after the failed poll, and the
    // answer it owed goes with the old connection: nothing to learn from.
    if (GetParam() == LineOver::kPty) {
        const std::set<int> values = SavedValues(kInstruments[kLate]);
        for (const int value : servedLate)
            EXPECT_EQ(values.count(value), 1u) << "value " << value << " was not waited for";
    }
}

// An instrument that answers every poll later than it is waited for: once
// its late answers come, its row says that it answers late and to raise its
// port's reply wait (通讯延时), not that it gives no answer. (On TCP
// the port opens its link again after a failed poll, and the answer goes with
// the old connection: nothing comes, and the row says so.)
TEST_P(LateLine, AnInstrumentThatAnswersLateIsToldSo) {
    CModbusR::_tagCommParam param = ParamFor(*server);
    param.CommSleep = 20;
    CQZModule* port = &StartLine(param);
    const CQZEquip& lateOne = *port->FindDevice(kInstruments[kLate].address);
    ASSERT_TRUE(host.RunUntil([&] { return instruments[kLate]->Served() >= 3; }));
    AnswerLate(800, 1000);
    const std::string told = GetParam() == LineOver::kPty ? "应答迟到，请加大通讯延时！" : "无应答，请检查设备！";
    EXPECT_TRUE(host.RunUntil([&] { return lateOne.StatusText() == told; })) << lateOne.StatusText();
    EXPECT_EQ(list.StopAll(-1, acquisition::kSaveNone), 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, LateLine, testing::Values(LineOver::kPty, LineOver::kTcp),
                         [](const testing::TestParamInfo<LineOver>& info) {
                             return info.param == LineOver::kPty ? "Pty" : "Tcp";
                         });

}  // namespace
}  // namespace acquisition_test
