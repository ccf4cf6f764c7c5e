#pragma once

namespace wirelink {

// Sets a baud rate that has no Bnnnn constant (the kernel's BOTHER). Kept in a
// file of its own because the kernel's termios header clashes with the C library's.
bool SetCustomBaud(int fd, int baud);

}  // namespace wirelink
