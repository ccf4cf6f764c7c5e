#pragma once
// The functions every simulated instrument answers: read holding (3), read
// input (4), write single holding (6) and write multiple holding (16).
#include "sim/slave.h"

namespace sim {

void InstallGenericFunctions(Slave& slave);

}  // namespace sim
