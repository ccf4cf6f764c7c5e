/*
 * Tells whether a path names a terminal device, and fills a termios for raw 8-bit traffic with the
 * chosen parity. The settings are only changed in memory here, not applied to a port.
 */
#include "serial_line.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

namespace wirelink {

namespace {

// Unix98 pseudo-terminal slaves (/dev/pts/N); sysfs does not list them.
constexpr unsigned kFirstPtsMajor = 136;
constexpr unsigned kLastPtsMajor = 143;

bool InTtyClass(dev_t device) {
    const unsigned maj = major(device);
    if (maj >= kFirstPtsMajor && maj <= kLastPtsMajor) return true;
    // Device 4:64 gives /sys/dev/char/4:64/subsystem, a link whose target ends in the class name.
    const std::string entry =
        "/sys/dev/char/" + std::to_string(maj) + ":" + std::to_string(minor(device)) + "/subsystem";
    std::error_code ec;
    const std::filesystem::path subsystem = std::filesystem::read_symlink(entry, ec);
    return !ec && subsystem.filename() == "tty";
}

}  // namespace

bool IsTerminalDevice(const std::string& path, dev_t& device) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    // Written before the class check, so it is also set for a character device that is refused.
    device = st.st_rdev;
    return InTtyClass(device);
}

void SetLineModes(termios& tio, int parity) {
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    switch (parity) {
        case 1: tio.c_cflag |= PARENB | PARODD; break;
        case 2: tio.c_cflag |= PARENB; break;
        case 3: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;  // the parity bit always 1
        case 4: tio.c_cflag |= PARENB | CMSPAR; break;           // the parity bit always 0
        default: break;
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    // With both 0, read returns at once even when nothing waits, which leaves the waiting to poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
}

}  // namespace wirelink
