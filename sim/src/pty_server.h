#pragma once
// Modbus RTU on a pseudo-terminal. The simulator reads the master side; the
// Modbus master under test opens the terminal side (/dev/pts/N).
#include <string>
#include <vector>

#include "rtu_framer.h"
#include "sim/server.h"
#include "unique_fd.h"

namespace sim {

class PtyServer final : public Server {
public:
    explicit PtyServer(const std::vector<Slave*>& slaves);
    ~PtyServer() override;

    std::string Where() const override;

private:
    void Serve() override;
    void Process(const RtuRequest& request);

    UniqueFd master_;
    // Held open, never read: while some descriptor of the terminal side stays
    // open, a client closing and reopening the device does not hang up the
    // master side.
    UniqueFd terminal_;
    std::string path_;
    RtuFramer framer_;
};

}  // namespace sim
