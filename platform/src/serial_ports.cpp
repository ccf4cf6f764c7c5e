/*
 * Turns a port name into a device path and lists the serial ports that are present. "COMn" names
 * map to ttyS devices and paths under /dev pass through, while other names give an empty text. The
 * listing gathers candidates in order of preference, by-id links first, then resolves each one and
 * keeps only the first name of a device.
 */
#include "platform/serial_ports.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>
#include <utility>

#include "platform/folders.h"
#include "serial_port_listing.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The order here is the order of the groups in the listing.
constexpr std::array<std::string_view, 3> kNumberedPrefixes = {"ttyUSB", "ttyACM", "ttyS"};
constexpr unsigned kHighestComNumber = 256;

// The n of "COMn" (any case, 1..256, no leading zero), or 0.
unsigned ComNumber(std::string_view name) {
    if (name.size() < 4) return 0;
    for (size_t i = 0; i < 3; ++i) {  // ASCII letters: bit 0x20 set is lower case
        if ((name[i] | 0x20) != "com"[i]) return 0;
    }
    const std::string_view digits = name.substr(3);
    if (digits.front() == '0') return 0;
    unsigned n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // `end` must be the end of the text, so "COM1x" fails; a number too large for unsigned fails
    // through `error`.
    if (error != std::errc() || end != digits.data() + digits.size() || n > kHighestComNumber) return 0;
    return n;
}

bool HasParentComponent(std::string_view path) {
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Whole components are compared: "/dev/../etc" is caught, "/dev/a..b" is not.
        if (path.substr(0, slash) == "..") return true;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return false;
}

// The entries of a folder; none when it is missing or unreadable.
std::vector<fs::path> Entries(const std::string& folder) {
    std::vector<fs::path> entries;
    std::error_code ec;
    // increment(ec) reports an error instead of throwing, and the entries read until then are
    // kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        entries.push_back(it->path());
    }
    return entries;
}

// The number after `prefix` when the rest of `name` is all digits.
bool NumberAfter(std::string_view name, std::string_view prefix, unsigned long& number) {
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return false;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The rest must be digits to its end, so "ttySAC0" is not taken for a "ttyS" port.
    return error == std::errc() && end == last;
}

}  // namespace

std::string SerialDevicePath(const std::string& portName) {
    // COM names count from 1 and ttyS devices from 0: "COM3" is /dev/ttyS2.
    if (const unsigned n = ComNumber(portName)) return "/dev/ttyS" + std::to_string(n - 1);
    // A '\0' would cut the path short in a system call.
    if (portName.starts_with("/dev/") && portName.find('\0') == std::string::npos && !HasParentComponent(portName)) {
        return portName;
    }
    return {};
}

std::vector<std::string> ListSerialPortsUnder(const std::string& devRoot) {
    std::vector<fs::path> candidates = Entries(JoinPath(devRoot, "serial/by-id"));
    std::sort(candidates.begin(), candidates.end());

    const std::vector<fs::path> devices = Entries(devRoot);
    for (std::string_view prefix : kNumberedPrefixes) {
        std::vector<std::pair<unsigned long, fs::path>> group;
        for (const fs::path& device : devices) {
            unsigned long number;
            if (NumberAfter(device.filename().native(), prefix, number)) group.emplace_back(number, device);
        }
        // Sorting by number puts ttyUSB2 before ttyUSB10, which sorting by name would not.
        std::sort(group.begin(), group.end());
        for (auto& [number, device] : group) candidates.push_back(std::move(device));
    }

    std::vector<std::string> ports;
    std::set<fs::path> listed;  // the devices behind the names in `ports`
    for (const fs::path& candidate : candidates) {
        std::error_code ec;
        // canonical() follows links to the real device and fails on a dangling one. The set holds
        // that device, while the list keeps the name it was found under.
        const fs::path device = fs::canonical(candidate, ec);
        if (!ec && listed.insert(device).second) ports.push_back(candidate.string());
    }
    return ports;
}

std::vector<std::string> ListSerialPorts() { return ListSerialPortsUnder("/dev"); }

}  // namespace platform
