#pragma once
// Setting instruments' clocks to the PC's time: of one instrument, of every
// instrument of a port, or of every instrument of every port. Each port gets
// a short-lived link of its own; only ports whose own link is closed are
// used (offered_ports.h), the instruments of any other count as failures.
// Runs on the calling thread; no window.
#include <functional>
#include <string>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"

namespace devices {

struct ClockSyncOutcome {
    int result = 0;  // 1 when exactly one instrument was set
    int succeeded = 0;
    int total = 0;        // instruments tried or counted as failed
    std::string message;  // what to tell the user; empty for nothing
};

// Called before each instrument with the number done so far and the number to
// do.
using ClockSyncProgress = std::function<void(int done, int total)>;

// Port id 0: all ports (the instrument id is ignored); instrument id 0: every
// instrument of the port; negative ids do nothing.
ClockSyncOutcome SyncDeviceClocks(const acquisition::CModuleList& ports, int portId, int instrumentId,
                                  const ClockSyncProgress& progress = {},
                                  const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

}  // namespace devices
