#include "devices/clock_sync/clock_sync.h"

#include <algorithm>
#include <chrono>

#include "acquisition/acquisition_texts.h"
#include "acquisition/data_manager.h"
#include "acquisition/identity.h"
#include "acquisition/instrument.h"
#include "acquisition/link_failure.h"
#include "acquisition/link_pace.h"
#include "devices/clock_sync/clock_sync_summary.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/offered_ports.h"

namespace devices {
namespace {

using acquisition::CQZEquip;
using acquisition::CQZModule;
using acquisition::PollPace;
using Instrument = ClockSyncPlan::Instrument;
using Line = ClockSyncPlan::Line;

ClockSyncPlan::Line PlanLine(const CQZModule& port) {
    return {.port = port.Name(), .param = port.Param(), .offered = IsPortOffered(port), .instruments = {}};
}

Instrument PlanInstrument(const CQZEquip& instrument) {
    return {.name = instrument.Name(),
            .address = instrument.Address(),
            .recordInterval = instrument.RecordInterval(),
            .periodMs = instrument.AcquisitionPeriod()};
}

ClockSyncPlan::Line PlanPort(const CQZModule& port) {
    Line line = PlanLine(port);
    port.ForEachDevice([&](const CQZEquip& instrument) { line.instruments.push_back(PlanInstrument(instrument)); });
    return line;
}

// The link's line, its instruments asked as the acquisition asks those it
// has not heard from yet: the waits of the instruments that answered bound
// what a silent one may hold the line.
class PacedLine {
public:
    PacedLine(CModbusR& link, int commSleepMs) : link_(link), bounds_(acquisition::OwnWaitBounds(link, commSleepMs)) {}

    // One poll: `exchange` says whether the instrument answered.
    template <class Exchange>
    bool Poll(PollPace& pace, Exchange&& exchange) {
        acquisition::PaceLink(link_, pace, bounds_, lineWaitMs_);
        const bool answered = exchange();
        acquisition::LearnFromLink(link_, pace, answered);
        lineWaitMs_ = std::max(lineWaitMs_, pace.LearnedWaitMs(bounds_));
        return answered;
    }

    // Polls again while the instrument stays silent only as long as the
    // acquisition's next poll of it would wait longer than the last (nobody
    // on the line has answered yet: a line of slow instruments is found).
    template <class Exchange>
    bool PollUntilAnswered(PollPace& pace, Exchange&& exchange) {
        while (!Poll(pace, exchange)) {
            if (link_.WaitsAbandoned() || pace.ReplyWaitMs(bounds_, lineWaitMs_) <= link_.ReplyTimeoutMs())
                return false;
        }
        return true;
    }

private:
    CModbusR& link_;
    const acquisition::ReplyWaitBounds bounds_;
    int lineWaitMs_ = 0;  // what the line's answering instruments need
};

// An instrument as the summaries name it.
std::string NameOf(const Line& line, const Instrument& instrument) { return line.port + "/" + instrument.name; }

enum class SetResult { Set, NoIdentity, NoAnalyzer, Failed, Stopped };

// One instrument over the line's open link.
SetResult SetClock(CModbusR& link, PacedLine& line, const Instrument& instrument,
                   const acquisition::CAnalyzerRegistry& registry) {
    link.SetEquipIdentity(instrument.address, instrument.recordInterval);
    PollPace pace{std::chrono::milliseconds(instrument.periodMs)};
    std::string identity;
    const bool identified = line.PollUntilAnswered(pace, [&] {
        identity = acquisition::ReadIdentity(&link);
        return !identity.empty();
    });
    if (link.WaitsAbandoned()) return SetResult::Stopped;
    if (!identified) return SetResult::NoIdentity;
    acquisition::CDataManager data(registry);
    if (!data.CreateTempStore(identity, acquisition::DataMode::ClockSync)) return SetResult::NoAnalyzer;
    if (line.Poll(pace, [&] { return data.SyncDeviceTime(&link) != 0; })) return SetResult::Set;
    return link.WaitsAbandoned() ? SetResult::Stopped : SetResult::Failed;
}

std::string ReasonText(SetResult result) {
    switch (result) {
        case SetResult::NoIdentity: return ToolText(IDS_IDENTITY_FAILED);
        case SetResult::NoAnalyzer: return ToolText(IDS_NO_ANALYZER);
        case SetResult::Set: return ToolText(IDS_CLOCK_SET);
        case SetResult::Failed:
        case SetResult::Stopped: break;
    }
    return ToolText(IDS_CLOCK_FAILED);
}

// A line's link, held by the stop while it is open.
class HeldLink {
public:
    HeldLink(const Line& line, ClockSyncStop& stop) : link_(&line.param), stop_(stop) {
        opened_ = line.offered ? link_.OpenModbusR() : CModbusR::kAlreadyOpen;
        held_ = opened_ == CModbusR::kOpened && stop_.Hold(link_);
    }
    ~HeldLink() {
        if (held_) stop_.Release();
        link_.CloseModbusR();
    }
    HeldLink(const HeldLink&) = delete;
    HeldLink& operator=(const HeldLink&) = delete;

    bool Opened() const { return opened_ == CModbusR::kOpened; }
    // Open and not stopped before it could be held.
    bool Usable() const { return held_; }
    CModbusR& link() { return link_; }
    // Why it did not open: empty when it did or when it was not tried.
    std::string OpenFailure() const { return acquisition::LinkOpenFailureText(link_, opened_); }

private:
    CModbusR link_;
    ClockSyncStop& stop_;
    int opened_ = 0;
    bool held_ = false;
};

// The instruments of a run over several, each a success or a failure, in
// the plan's order; those a stop left out are not set either.
class Tally {
public:
    Tally(const ClockSyncPlan& plan, const ClockSyncProgress& progress)
        : plan_(plan), planned_(plan.InstrumentCount()), progress_(progress) {
        Report();
    }

    void Count(const Line& line, const Instrument& instrument, bool set, const std::string& reason) {
        ++done_;
        if (set) {
            ++succeeded_;
        } else {
            failures_.push_back({NameOf(line, instrument), reason});
        }
        Report();
    }

    // The instrument being asked when the stop came: whether its clock was
    // set is not known.
    void Cut(const Line& line, const Instrument& instrument) {
        cut_ = true;
        Count(line, instrument, false, ToolText(IDS_CLOCK_CUT));
    }

    ClockSyncOutcome Outcome() const {
        const bool stopped = done_ < planned_ || cut_;
        std::vector<ClockSyncFailure> notSet = failures_;
        int reached = 0;
        for (const Line& line : plan_.lines) {
            for (const Instrument& instrument : line.instruments) {
                if (reached++ >= done_) notSet.push_back({NameOf(line, instrument), ToolText(IDS_CLOCK_NOT_TRIED)});
            }
        }
        return {.result = 0,
                .succeeded = succeeded_,
                .total = planned_,
                .stopped = stopped,
                .failures = notSet,
                .message = ClockSyncSummary(succeeded_, planned_, stopped, notSet)};
    }

private:
    void Report() const {
        if (progress_) progress_(done_, planned_);
    }

    const ClockSyncPlan& plan_;
    const int planned_;
    const ClockSyncProgress& progress_;
    int done_ = 0;
    int succeeded_ = 0;
    bool cut_ = false;
    std::vector<ClockSyncFailure> failures_;
};

// Every instrument of the line, until a stop. A line whose link does not
// open counts all its instruments as failures for that reason; its open
// failure is handed back.
std::string SyncLine(const Line& line, Tally& tally, ClockSyncStop& stop,
                     const acquisition::CAnalyzerRegistry& registry) {
    HeldLink held(line, stop);
    if (!held.Opened()) {
        const std::string failure = held.OpenFailure();
        const std::string reason = line.offered ? failure : ToolText(IDS_CLOCK_PORT_BUSY);
        for (const Instrument& instrument : line.instruments) tally.Count(line, instrument, false, reason);
        return failure;
    }
    if (!held.Usable()) return {};
    PacedLine paced(held.link(), line.param.CommSleep);
    for (const Instrument& instrument : line.instruments) {
        if (stop.Stopped()) break;
        const SetResult result = SetClock(held.link(), paced, instrument, registry);
        if (result == SetResult::Stopped) {
            tally.Cut(line, instrument);
            break;
        }
        tally.Count(line, instrument, result == SetResult::Set, ReasonText(result));
    }
    return {};
}

ClockSyncOutcome SyncOne(const Line& line, ClockSyncStop& stop, const acquisition::CAnalyzerRegistry& registry) {
    const Instrument& instrument = line.instruments.front();
    HeldLink held(line, stop);
    const ClockSyncOutcome stopped{.stopped = true, .message = ToolText(IDS_CLOCK_ONE_STOP)};
    if (!held.Opened()) return {.total = 1, .message = held.OpenFailure()};
    if (!held.Usable()) return stopped;
    PacedLine paced(held.link(), line.param.CommSleep);
    const SetResult result = SetClock(held.link(), paced, instrument, registry);
    if (result == SetResult::Stopped) return stopped;
    if (result == SetResult::Set) return {.result = 1, .succeeded = 1, .total = 1, .message = ReasonText(result)};
    // The user hears which instrument to look at.
    const std::string named = app_text::FormatText(ToolText(IDS_CLOCK_INSTRUMENT),
                                                   {NameOf(line, instrument), std::to_string(instrument.address)});
    return {.total = 1, .message = ReasonText(result) + "\n" + named};
}

}  // namespace

int ClockSyncPlan::InstrumentCount() const {
    int count = 0;
    for (const Line& line : lines) count += static_cast<int>(line.instruments.size());
    return count;
}

ClockSyncPlan PlanClockSync(const acquisition::CModuleList& ports, int portId, int instrumentId) {
    ClockSyncPlan plan;
    if (portId < 0 || instrumentId < 0) return plan;
    if (portId == 0) {
        plan.scope = ClockSyncPlan::Scope::AllPorts;
        ports.ForEachPort([&](const CQZModule& port) { plan.lines.push_back(PlanPort(port)); });
        return plan;
    }
    const CQZModule* port = ports.FindPort(portId);
    if (!port) return plan;
    if (instrumentId == 0) {
        plan.scope = ClockSyncPlan::Scope::OnePort;
        plan.lines.push_back(PlanPort(*port));
        return plan;
    }
    const CQZEquip* instrument = port->FindDevice(instrumentId);
    if (!instrument || !IsPortOffered(*port)) return plan;
    plan.scope = ClockSyncPlan::Scope::OneInstrument;
    plan.lines.push_back(PlanLine(*port));
    plan.lines.back().instruments.push_back(PlanInstrument(*instrument));
    return plan;
}

void ClockSyncStop::Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    if (link_) link_->AbandonWaits();
}

bool ClockSyncStop::Stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

bool ClockSyncStop::Hold(CModbusR& link) {
    const std::lock_guard lock(mutex_);
    if (stopped_) return false;
    link_ = &link;
    return true;
}

void ClockSyncStop::Release() {
    const std::lock_guard lock(mutex_);
    link_ = nullptr;
}

ClockSyncOutcome RunClockSync(const ClockSyncPlan& plan, const ClockSyncProgress& progress, ClockSyncStop* stop,
                              const acquisition::CAnalyzerRegistry& registry) {
    ClockSyncStop never;
    ClockSyncStop& stopping = stop ? *stop : never;
    switch (plan.scope) {
        case ClockSyncPlan::Scope::Nothing: return {};
        case ClockSyncPlan::Scope::OneInstrument: return SyncOne(plan.lines.front(), stopping, registry);
        case ClockSyncPlan::Scope::OnePort:
        case ClockSyncPlan::Scope::AllPorts: break;
    }
    Tally tally(plan, progress);
    for (const Line& line : plan.lines) {
        if (stopping.Stopped()) break;
        const std::string openFailure = SyncLine(line, tally, stopping, registry);
        // A single port that does not open says so, as the open of one instrument does.
        if (plan.scope == ClockSyncPlan::Scope::OnePort && !openFailure.empty())
            return {.total = 0, .message = openFailure};
    }
    return tally.Outcome();
}

}  // namespace devices
