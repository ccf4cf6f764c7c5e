#pragma once
// A port of the program's acquisition over a simulated line, as the device
// list makes it: port 1 "Line" (or another) with an instrument for each model and address
// (named after its model, record interval 1 s, polled every 200 ms, the
// default break setting), its configurations read by 更新设备组态.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "modbus_r.h"
#include "test_host.h"

namespace plotparse_test {

// The port, once its connect step has ended; every instrument is expected to
// be configured. Null when the connect did not start. Another port than the
// first: its id and name.
acquisition::CQZModule* AddConfiguredLine(acquisition_test::TestHost& host, acquisition::CModuleList& list,
                                          const CModbusR::_tagCommParam& param,
                                          const std::vector<std::pair<std::string, uint8_t>>& instruments,
                                          int portId = 1, const std::string& name = "Line");

}  // namespace plotparse_test
