/*
 * Turns the command line into link parameters in steps. ParseHostOptions fills HostOptions,
 * ApplyOptions lays the options that were given over a LinkChoice, and LinkParam converts that
 * choice into the fixed-size fields of _tagCommParam. Options not given stay empty optionals,
 * which is how ApplyOptions knows to leave the earlier choice alone.
 */
#include "host_options.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace cfghost {
namespace {

// The whole text must be one decimal number: "12a" fails because parsing stops before the end, and
// "", "+5" and a number too large for int fail as well. After a failure, value may still have
// changed.
bool ToInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

// Copies text into a fixed field with its ending zero; false when it does not fit.
template <std::size_t N>
bool CopyField(char (&field)[N], const std::string& text) {
    // A field of N characters takes at most N - 1, leaving room for the ending zero. A zero inside
    // the text is refused because readers of the field would stop there.
    if (text.size() >= N || text.find('\0') != std::string::npos) return false;
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), text.size());
    return true;
}

}  // namespace

// Options are stored as they are met, so after a false result the earlier arguments are already in
// options.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue =
            arg == "--port" || arg == "--tcp" || arg == "--address" || arg == "--baud" || arg == "--version";
        // Checked once here so that each ++i below stays inside args.
        if (takesValue && i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        if (arg == "--port") {
            options.port = args[++i];
            if (options.port->size() >= sizeof(CModbusR::_tagCommParam::COM)) {
                error = "--port: the device path is too long";
                return false;
            }
        } else if (arg == "--tcp") {
            const std::string value = args[++i];
            const auto colon = value.rfind(':');
            int port = 0;
            if (colon == std::string::npos || !ToInt(value.substr(colon + 1), port) || port <= 0 || port > 65535) {
                error = "--tcp needs HOST:PORT, not " + value;
                return false;
            }
            options.tcpHost = value.substr(0, colon);
            options.tcpPort = port;
            if (options.tcpHost->empty() || options.tcpHost->size() >= sizeof(CModbusR::_tagCommParam::StrDomain)) {
                error = "--tcp: no usable host in " + value;
                return false;
            }
        } else if (arg == "--address" || arg == "--baud") {
            int value = 0;
            // ++i has already moved on, so args[i] in the message is the value, while arg is still
            // the option's name.
            if (!ToInt(args[++i], value) || value < 0) {
                error = arg + " needs a number, not " + args[i];
                return false;
            }
            (arg == "--address" ? options.address : options.baud) = value;
        } else if (arg == "--version") {
            options.version = args[++i];
        } else if (arg == "--file-mode") {
            // This option takes no value, so i stays where it is.
            options.mode = 1;
        } else if (arg.starts_with("--") || !options.plugin.empty()) {
            // A second argument without dashes is refused too, as there is room for one plug-in
            // path.
            error = "unknown argument " + arg;
            return false;
        } else {
            options.plugin = arg;
        }
    }
    return true;
}

bool AsksForUsage(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

std::string HostUsage() {
    return "Usage: cfghost [PLUGIN.so] [--port DEVICE | --tcp HOST:PORT] [--address N] [--baud N]\n"
           "               [--version TEXT] [--file-mode]\n"
           "Loads a configuration plug-in and edits an instrument's configuration: uploaded over the\n"
           "link, downloaded back, or kept in files.\n"
           "  PLUGIN.so        the plug-in to load (also chosen in the window)\n"
           "  --port DEVICE    a serial line, for example /dev/ttyUSB0\n"
           "  --tcp HOST:PORT  Modbus TCP\n"
           "  --address N      the instrument's address\n"
           "  --baud N         the serial line's baud rate\n"
           "  --version TEXT   the instrument's firmware version, for the plug-ins that ask for it\n"
           "  --file-mode      edit the configuration files of an instrument's card instead\n"
           "  -h, --help       print this and exit\n";
}

// The TCP block runs last, so when both links are given TCP is chosen, though link.port still
// takes the device path.
void ApplyOptions(const HostOptions& options, LinkChoice& link) {
    if (options.port) {
        link.tcp = false;
        link.port = *options.port;
    }
    if (options.tcpHost) {
        link.tcp = true;
        link.host = *options.tcpHost;
        link.tcpPort = options.tcpPort;
    }
    if (options.address) link.address = *options.address;
    if (options.baud) link.baud = *options.baud;
}

std::optional<CModbusR::_tagCommParam> LinkParam(const LinkChoice& link) {
    CModbusR::_tagCommParam param{};
    // The saved defaults are loaded first, so fields that LinkChoice does not have keep them.
    CModbusR::GetCommParam(param);
    param.Addr = link.address;
    param.Baudrate = link.baud;
    param.TCPPort = link.tcpPort;
    if (!link.tcp) {
        param.Type = 0;
        if (!CopyField(param.COM, link.port)) return std::nullopt;
    } else {
        param.Type = 1;
        // IP text goes into StrIP with mode 0, a host name into StrDomain with mode 1;
        // RememberedLink reads the fields back by the same rule.
        param.TCPMode = CModbusR::IsIPAddress(link.host) ? 0 : 1;
        const bool fits =
            param.TCPMode == 0 ? CopyField(param.StrIP, link.host) : CopyField(param.StrDomain, link.host);
        if (!fits) return std::nullopt;
    }
    return param;
}

std::string LinkPlace(const LinkChoice& link) {
    return link.tcp ? link.host + ":" + std::to_string(link.tcpPort) : link.port;
}

}  // namespace cfghost
