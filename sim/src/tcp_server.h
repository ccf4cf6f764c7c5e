#pragma once
// Modbus TCP on 127.0.0.1: any number of clients at once, served in turn by
// one thread that polls them all.
#include <string>
#include <vector>

#include "sim/server.h"
#include "unique_fd.h"

namespace sim {

class TcpServer final : public Server {
public:
    TcpServer(const std::vector<Slave*>& slaves, uint16_t port);
    ~TcpServer() override;

    std::string Where() const override;

private:
    struct Connection {
        UniqueFd socket;
        Bytes received;  // bytes of frames not yet complete
    };

    void Serve() override;
    ssize_t WriteSome(int fd, const uint8_t* data, size_t size) override;
    void AcceptClients();
    // False when the connection is to be closed.
    bool ReadFrom(Connection& connection);
    bool ServeFrames(Connection& connection);

    UniqueFd listener_;
    uint16_t port_ = 0;
    std::vector<Connection> connections_;
};

}  // namespace sim
