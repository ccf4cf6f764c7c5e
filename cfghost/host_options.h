#pragma once
// The host's command line: the plug-in to load and, when given, the link to
// use instead of the Config.ini link defaults.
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
    std::optional<int> address;  // --address N
    std::optional<int> baud;     // --baud N
    std::string version;         // --version TEXT: the firmware version handed to the plug-in
    int mode = 0;                // --file-mode: 1
};

// Fills `options` from the arguments after the program name; false with a
// message for an unknown option, a missing value or a value that is no number.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

// The link parameters: the saved link defaults with the command line's port,
// TCP address, device address and baud rate over them.
CModbusR::_tagCommParam LinkParam(const HostOptions& options);

}  // namespace cfghost
