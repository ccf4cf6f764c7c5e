#pragma once
// Which ports the history upload and the clock synchronisation may use: only
// those whose own link is closed (idle or configured). A port that connects or
// acquires keeps its line, and a second link on a serial line would interleave
// its frames with the port's.
#include <vector>

#include "acquisition/port_list.h"

namespace devices {

bool IsPortOffered(const acquisition::CQZModule& port);

// The offered ports of the list, in ascending id order.
std::vector<const acquisition::CQZModule*> OfferedPorts(const acquisition::CModuleList& ports);

}  // namespace devices
