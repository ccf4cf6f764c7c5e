#pragma once
// A simulated instrument: a Modbus slave with a register memory, a byte memory
// and a table of function handlers. The generic slave answers functions 3, 4, 6
// and 16; instrument personalities add their vendor functions by registering
// handlers, without touching the core.
//
// This code is written independently of the suite's own link library on
// purpose: nothing (not even the CRC) is shared, so a fault on one side cannot
// hide the same fault on the other.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

// Modbus exception codes the core uses.
enum ExceptionCode : uint8_t {
    kIllegalFunction = 0x01,
    kIllegalDataAddress = 0x02,
    kIllegalDataValue = 0x03,
};

class Slave;

// A handler gets the request PDU (function code first, then data) and returns
// the reply PDU (function code first), or nothing for "no reply". It runs with
// the slave's memory lock held.
using Handler = std::function<std::optional<Bytes>(Slave& slave, const Bytes& requestPdu)>;

class Slave {
public:
    explicit Slave(uint8_t address = 1);

    uint8_t address() const;
    void setAddress(uint8_t address);

    // Installs or replaces the handler of one function code.
    void setHandler(uint8_t function, Handler handler);
    // The handler of one function code (empty when none), for a test that
    // wraps a personality's own to hold back one of its replies.
    Handler handler(uint8_t function);

    // Serves one request PDU addressed to this slave: the reply PDU, or nothing.
    // Unknown function codes give an illegal-function exception reply.
    std::optional<Bytes> handle(const Bytes& requestPdu);

    // Memories, 65536 words / bytes each. Access from other threads goes through
    // the accessors below, which take the lock; handlers use the references.
    std::vector<uint16_t>& holdingRegisters() { return holding_; }
    std::vector<uint16_t>& inputRegisters() { return input_; }
    std::vector<uint8_t>& byteMemory() { return bytes_; }

    // A range that passes the end of the memory throws std::out_of_range and
    // changes nothing.
    void writeHolding(uint16_t first, const std::vector<uint16_t>& values);
    std::vector<uint16_t> readHolding(uint16_t first, uint16_t count);
    void writeInput(uint16_t first, const std::vector<uint16_t>& values);

    std::mutex& mutex() { return mutex_; }

private:
    // Read by the server thread for every frame while a test may change it.
    std::atomic<uint8_t> address_;
    std::vector<uint16_t> holding_;
    std::vector<uint16_t> input_;
    std::vector<uint8_t> bytes_;
    std::vector<Handler> handlers_;  // indexed by function code
    std::mutex mutex_;
};

// Exception reply PDU for a request's function code.
Bytes ExceptionPdu(uint8_t function, uint8_t code);

}  // namespace sim
