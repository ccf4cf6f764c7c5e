#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "poll_io.h"
#include "serial_custom_baud.h"
#include "serial_line.h"
#include "transport.h"

namespace wirelink {

namespace {

// A write of a few hundred bytes takes well under a second even at 1200 baud
// with a full output queue; past this the line is stuck.
constexpr int kSendTimeoutMs = 5000;

speed_t StandardSpeed(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        case 460800: return B460800;
        case 921600: return B921600;
        default: return B0;
    }
}

// Like the instruments' own software, the outcome is not checked: a pty, for
// one, ignores the speed and the parity.
void ConfigureLine(int fd, const SerialSettings& s) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return;
    SetLineModes(tio, s.parity);
    const speed_t speed = StandardSpeed(s.baud);
    if (speed != B0) cfsetspeed(&tio, speed);
    tcsetattr(fd, TCSANOW, &tio);
    if (speed == B0 && s.baud > 0) SetCustomBaud(fd, s.baud);
    tcflush(fd, TCIOFLUSH);
}

class SerialTransport final : public Transport {
public:
    SerialTransport(int fd, uint64_t key) : Transport(fd), key_(key) {}
    // Exclusive mode outlives our descriptor while anyone else holds the tty
    // open, so it is given back before the close.
    ~SerialTransport() override { SerialTransport::LetGo(); }
    // Once only: exclusive mode belongs to the terminal, not to a
    // descriptor, and a line opened again beside this one holds it now.
    void LetGo() override {
        if (fd_ < 0 || letGo_) return;
        letGo_ = true;
        ioctl(fd_, TIOCNXCL);
        flock(fd_, LOCK_UN);
    }
    uint64_t LineKey() const override { return key_; }

    bool Send(const uint8_t* data, size_t len) override {
        return SendAllWithin(fd_, data, len, kSendTimeoutMs, 0, wakeFd_);
    }
    int Receive(uint8_t* buf, size_t max, int timeoutMs) override {
        return ReceiveWithin(fd_, buf, max, timeoutMs, wakeFd_, false);
    }
    int ReceiveRest(uint8_t* buf, size_t max, int timeoutMs) override {
        return ReceiveWithin(fd_, buf, max, timeoutMs, wakeFd_, true);
    }
    void DiscardInput() override { tcflush(fd_, TCIFLUSH); }

private:
    uint64_t key_;
    bool letGo_ = false;
};

uint64_t KeyOf(const struct stat& node) {
    uint64_t key = 14695981039346656037ULL;  // FNV-1a over what tells the line apart
    for (const uint64_t part : {static_cast<uint64_t>(node.st_rdev), static_cast<uint64_t>(node.st_ctim.tv_sec),
                                static_cast<uint64_t>(node.st_ctim.tv_nsec)})
        key = (key ^ part) * 1099511628211ULL;
    return key == 0 ? 1 : key;
}

}  // namespace

std::unique_ptr<Transport> OpenSerialTransport(const SerialSettings& settings) {
    // Only a terminal device is a serial port. Opening is already using it (a
    // FIFO's reader wakes, some devices act on open), so ask first, and make
    // sure afterwards that the name still led to that device.
    dev_t device{};
    struct stat named {};
    if (stat(settings.devicePath.c_str(), &named) != 0) return nullptr;
    if (!IsTerminalDevice(settings.devicePath, device)) {
        errno = ENOTTY;
        return nullptr;
    }
    const int fd = open(settings.devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    const auto refuse = [fd](int why) {
        close(fd);
        errno = why;
        return nullptr;
    };
    struct stat opened {};
    termios probe{};
    if (fstat(fd, &opened) != 0 || tcgetattr(fd, &probe) != 0) return refuse(errno);
    if (!S_ISCHR(opened.st_mode) || opened.st_rdev != device) return refuse(ENOTTY);
    // A lock held by another program means the port is in use (root ignores
    // TIOCEXCL, so both are needed).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(errno == EWOULDBLOCK ? EBUSY : errno);
    if (ioctl(fd, TIOCEXCL) != 0) return refuse(errno);
    ConfigureLine(fd, settings);
    return std::make_unique<SerialTransport>(fd, KeyOf(opened));
}

}  // namespace wirelink
