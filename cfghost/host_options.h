#pragma once
// The host's command line, and the link and firmware version it chooses.
#include <optional>
#include <string>
#include <vector>

#include "modbus_r.h"

namespace cfghost {

struct HostOptions {
    std::string plugin;                  // path of a configuration plug-in (.so)
    std::optional<std::string> port;     // --port /dev/pts/3
    std::optional<std::string> tcpHost;  // --tcp 127.0.0.1:1502
    int tcpPort = 0;
    std::optional<int> address;          // --address N
    std::optional<int> baud;             // --baud N
    std::optional<std::string> version;  // --version TEXT: the firmware version handed to the plug-in
    int mode = 0;                        // --file-mode: 1
};

// Fills `options` from the arguments after the program name; false with a
// message for an unknown option, a missing value or a value that is no number.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

// Whether the arguments ask for the usage (--help or -h), whatever else they hold.
bool AsksForUsage(const std::vector<std::string>& args);

// What the command line takes.
std::string HostUsage();

// The link as the window shows it.
struct LinkChoice {
    bool tcp = false;
    std::string port = {};  // serial line: a device path (or an old COMn name)
    int baud = 9600;
    std::string host = {};  // TCP: a host name or IPv4 text
    int tcpPort = 502;
    int address = 1;

    bool operator==(const LinkChoice&) const = default;
};

// The command line's choices over `link`.
void ApplyOptions(const HostOptions& options, LinkChoice& link);

// The link parameters: the saved link defaults (Config.ini) with the choice
// over them; nothing when a text does not fit its field.
std::optional<CModbusR::_tagCommParam> LinkParam(const LinkChoice& link);

// Where the link leads, for messages: the port, or HOST:PORT.
std::string LinkPlace(const LinkChoice& link);

}  // namespace cfghost
