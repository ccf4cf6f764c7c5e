// The serial transport on a pseudo-terminal, without the link: what it holds
// of the terminal while it opens beside a line it lets go.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

#include "transport.h"

namespace {

// Whether the terminal is in exclusive mode, asked through a descriptor of
// our own (root may open it all the same).
int Exclusive(int fd) {
    int exclusive = -1;
    return ioctl(fd, TIOCGEXCL, &exclusive) == 0 ? exclusive : -1;
}

}  // namespace

// A line opened again beside the old one, which was let go first: when the
// new one could not take the old one's number, closing the old one must not
// give up the exclusive hold the new one took (it belongs to the terminal).
TEST(SerialTransport, ALineLetGoLeavesTheHoldOfTheLineOpenedBesideIt) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    const wirelink::SerialSettings settings{ttyname(slave), 115200, 0};
    std::unique_ptr<wirelink::Transport> old = wirelink::OpenSerialTransport(settings);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(Exclusive(slave), 1);
    old->LetGo();
    EXPECT_EQ(Exclusive(slave), 0);
    std::unique_ptr<wirelink::Transport> line = wirelink::OpenSerialTransport(settings);
    ASSERT_NE(line, nullptr);
    old.reset();
    EXPECT_EQ(Exclusive(slave), 1) << "the old line's close gave up the new line's hold";
    line.reset();
    EXPECT_EQ(Exclusive(slave), 0);
    close(slave);
    close(master);
}
