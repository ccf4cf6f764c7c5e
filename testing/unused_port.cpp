/*
 * Lets the kernel choose a free loopback port by binding a socket that never listens, then closes
 * it and returns the number.
 */
#include "unused_port.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

int UnusedLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_GE(probe, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof any;
    // The zeroed sin_port asks for any free port; getsockname then tells which one was given.
    const bool named = bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&any), &size) == 0;
    close(probe);
    EXPECT_TRUE(named) << "no loopback port to probe";
    return named ? ntohs(any.sin_port) : 1;
}

}  // namespace testing_support
