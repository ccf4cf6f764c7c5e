/*
 * Supplies the product name, the version text fixed at build time, and the computer's serial
 * ports.
 */
#include "settings/program_facts.h"

#include <string_view>

#include "platform/serial_ports.h"

#ifndef TAVERIC_PROGRAM_VERSION
#error "the build defines TAVERIC_PROGRAM_VERSION (see this folder's CMakeLists.txt)"
#endif

std::string GetProductShortName() { return "QVX"; }

std::string GetVersionText() {
    constexpr std::string_view version = TAVERIC_PROGRAM_VERSION;
    if (version.empty()) return "None VerSion Supprot";
    return std::string(version);
}

bool EnumSerialPorts(std::vector<std::string>& ports) {
    const std::vector<std::string> found = platform::ListSerialPorts();
    ports.insert(ports.end(), found.begin(), found.end());
    // Judged by the ports found now, so entries already in the list do not make it true.
    return !found.empty();
}
