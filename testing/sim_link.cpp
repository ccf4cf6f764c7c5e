/*
 * Turns the place a simulator announces into a parameter record, opens the link with it and, on a
 * serial line, makes the first exchange. When the open fails, the search through /proc adds the
 * terminal's other holders to the error text. Failures to open or to get in step reach the caller
 * as exceptions, while the search itself passes over what it cannot read.
 */
#include "sim_link.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

CModbusR::_tagCommParam LinkParamFor(const sim::Server& server, int address, int baud) {
    const std::string where = server.Where();
    CModbusR::_tagCommParam param{};
    param.Addr = address;
    if (where.rfind("pty ", 0) == 0) {
        param.Type = 0;
        param.Baudrate = baud;
        // "pty /dev/pts/3" leaves "/dev/pts/3" once the four characters of "pty " are cut.
        std::snprintf(param.COM, sizeof param.COM, "%s", where.substr(4).c_str());
    } else {
        param.Type = 1;
        param.TCPMode = 0;
        std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
        param.TCPPort = std::stoi(where.substr(where.rfind(':') + 1));
    }
    return param;
}

void OpenLinkTo(CModbusR& link, const sim::Server& server, int address, int baud) {
    const CModbusR::_tagCommParam param = LinkParamFor(server, address, baud);
    if (link.OpenModbusR(&param) != 0) {
        const std::string holders = param.Type == 0 ? OtherHoldersOf(param.COM) : std::string();
        throw std::runtime_error("cannot open " + server.Where() + ": " + std::strerror(link.LastOpenError()) +
                                 (holders.empty() ? "" : "; held open by " + holders));
    }
    if (param.Type == 0 && link.ConfirmInStep() != CModbusR::StepEnd::kInStep)
        throw std::runtime_error("the instrument at " + server.Where() + " did not answer the line's first exchange");
}

std::string OtherHoldersOf(const std::string& device) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The links under /proc name resolved paths, so the device's own symbolic links are resolved
    // before comparing.
    const fs::path wanted = fs::canonical(device, error);
    if (error) return {};
    // Processes end and descriptors close while they are read: whatever
    // cannot be read is passed over.
    const auto holds = [&](const fs::path& process) {
        std::error_code unreadable;
        for (fs::directory_iterator fd(process / "fd", unreadable), end; !unreadable && fd != end;
             fd.increment(unreadable)) {
            std::error_code gone;
            // A link that cannot be read gives an empty path, which never equals the absolute
            // `wanted`.
            if (fs::read_symlink(fd->path(), gone) == wanted) return true;
        }
        return false;
    };
    std::string holders;
    const std::string own = std::to_string(getpid());
    for (fs::directory_iterator process("/proc", error), end; !error && process != end; process.increment(error)) {
        const std::string pid = process->path().filename();
        // Only all-digit names are processes; this also drops "self", which would bring this
        // process back in. The costly walk through the descriptors comes last.
        if (pid == own || pid.find_first_not_of("0123456789") != std::string::npos || !holds(process->path())) continue;
        std::string command;
        // Arguments in cmdline end with a NUL, so reading up to the first one keeps the program's
        // name alone.
        std::getline(std::ifstream(process->path() / "cmdline"), command, '\0');
        holders += (holders.empty() ? "" : ", ") + pid + " (" + command + ")";
    }
    return holders;
}

}  // namespace testing_support
