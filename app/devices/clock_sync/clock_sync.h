#pragma once
// Setting instruments' clocks to the PC's time: of one instrument, of every
// instrument of a port, or of every instrument of every port. What is to be
// set is read from the port list first (a plan), so that the setting itself
// may run on another thread without touching the list. Each port gets a
// short-lived link of its own; only ports whose own link is closed are used
// (offered_ports.h), the instruments of any other count as failures. Every
// instrument is asked as the acquisition asks one it has not heard from yet
// (link_pace.h), so that a silent one holds the line no longer than there. A
// run can be stopped from another thread at once. No window.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"
#include "modbus_r.h"

namespace devices {

struct ClockSyncPlan {
    struct Instrument {
        std::string name;
        int address = 0;
        int recordInterval = 0;
        int periodMs = 0;  // its acquisition period
    };
    struct Line {
        std::string port;
        CModbusR::_tagCommParam param{};
        bool offered = false;  // the port's own link is closed
        std::vector<Instrument> instruments;
    };
    enum class Scope { Nothing, OneInstrument, OnePort, AllPorts };

    Scope scope = Scope::Nothing;
    std::vector<Line> lines;

    int InstrumentCount() const;
};

// Port id 0: all ports (the instrument id is ignored); instrument id 0: every
// instrument of the port. Negative ids, a port or instrument that is missing,
// and a single instrument of a port that is not offered plan nothing.
ClockSyncPlan PlanClockSync(const acquisition::CModuleList& ports, int portId, int instrumentId);

// An instrument whose clock was not set, and why (after a stop, also the
// one it cut short, whose clock may or may not have been set, and each one it
// left out).
struct ClockSyncFailure {
    std::string instrument;  // "port/instrument"
    std::string reason;
};

struct ClockSyncOutcome {
    int result = 0;  // 1 when exactly one instrument was set
    int succeeded = 0;
    int total = 0;                             // instruments chosen
    bool stopped = false;                      // a stop ended the run before every instrument was done
    std::vector<ClockSyncFailure> failures{};  // in the order they were met
    std::string message;                       // what to tell the user; empty for nothing
};

// Called with the number of instruments done and the number to do: before
// the first and after each, so that the last call of a whole run has the two
// equal.
using ClockSyncProgress = std::function<void(int done, int total)>;

// Ends a run from any thread at once: the exchange under way fails without
// waiting for its reply (its link's waits are abandoned) and no further
// instrument is asked.
class ClockSyncStop {
public:
    void Stop();
    bool Stopped() const;

    // The run's thread: the link it asks over while that is open. False when
    // the stop came first; the link is then not held.
    bool Hold(CModbusR& link);
    void Release();

private:
    mutable std::mutex mutex_;
    bool stopped_ = false;
    CModbusR* link_ = nullptr;
};

ClockSyncOutcome RunClockSync(const ClockSyncPlan& plan, const ClockSyncProgress& progress = {},
                              ClockSyncStop* stop = nullptr,
                              const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

}  // namespace devices
