#pragma once
// The one traffic observer of the process and the link's reports to it.
#include <memory>
#include <vector>

#include "framing.h"
#include "link_traffic.h"

namespace wirelink {

void InstallTrafficObserver(std::shared_ptr<TrafficObserver> observer);

// Hands one frame to the observer; with none installed it tests one flag and
// builds nothing.
void ReportTraffic(TrafficDirection direction, const uint8_t* wire, size_t size, const Framing& framing, int result,
                   const CModbusR* link);
inline void ReportTraffic(TrafficDirection direction, const std::vector<uint8_t>& wire, const Framing& framing,
                          int result, const CModbusR* link) {
    ReportTraffic(direction, wire.data(), wire.size(), framing, result, link);
}

}  // namespace wirelink
