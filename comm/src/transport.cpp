#include "transport.h"

#include <fcntl.h>
#include <unistd.h>

namespace wirelink {

Transport::~Transport() {
    if (fd_ >= 0) close(fd_);
}

bool Transport::TakeNumberOf(Transport& old) {
    if (old.fd_ < 0 || fd_ < 0) return false;
    // One step: no other thread can take the number between the close of the
    // old line and this one's taking it.
    if (dup3(fd_, old.fd_, O_CLOEXEC) < 0) return false;
    close(fd_);
    fd_ = old.fd_;
    old.fd_ = -1;
    return true;
}

}  // namespace wirelink
