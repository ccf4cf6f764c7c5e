/*
 * Builds a port with its instruments in the given module list, starts its connect step and runs
 * the test host until that step is over, then expects each instrument to be configured.
 */
#include "line_port.h"

#include <gtest/gtest.h>

#include <memory>

#include "acquisition/instrument.h"

namespace plotparse_test {

acquisition::CQZModule* AddConfiguredLine(acquisition_test::TestHost& host, acquisition::CModuleList& list,
                                          const CModbusR::_tagCommParam& param,
                                          const std::vector<std::pair<std::string, uint8_t>>& instruments, int portId,
                                          const std::string& name) {
    // The list takes the port over, and the caller gets a plain pointer to it.
    acquisition::CQZModule* port = list.AddPort(std::make_unique<acquisition::CQZModule>(host, portId, name, 0, param));
    for (const auto& [model, address] : instruments) {
        port->AddDevice(std::make_unique<acquisition::CQZEquip>(
            host, address, model, portId,
            _tagEquipParam{.Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 200, .BKClr = 0}));
    }
    if (port->Connect(0) != 1) return nullptr;
    // Failures from here on mark the test as failed but still return the port.
    EXPECT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
    for (const auto& [model, address] : instruments)
        EXPECT_EQ(port->FindDevice(address)->State(), acquisition::kStateConfigured) << model;
    return port;
}

}  // namespace plotparse_test
