/*
 * Selects the ports whose state is idle or configured and whose link is closed.
 */
#include "devices/upload/offered_ports.h"

namespace devices {

bool IsPortOffered(const acquisition::CQZModule& port) {
    const int state = port.State();
    return (state == acquisition::kStateIdle || state == acquisition::kStateConfigured) && !port.LinkOpen();
}

std::vector<const acquisition::CQZModule*> OfferedPorts(const acquisition::CModuleList& ports) {
    std::vector<const acquisition::CQZModule*> offered;
    ports.ForEachPort([&](const acquisition::CQZModule& port) {
        // Stores pointers to the ports visited, not copies, so the result must not outlive them.
        if (IsPortOffered(port)) offered.push_back(&port);
    });
    return offered;
}

}  // namespace devices
