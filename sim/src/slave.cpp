/*
 * Models one instrument: an address, register tables and one handler slot per function code.
 * handle() picks the handler by the first byte of the request and runs it with the mutex held. The
 * register accessors take the same mutex, so a test's write does not land in the middle of a
 * request. The address is atomic and stays outside that lock.
 */
#include "sim/slave.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "generic_functions.h"

namespace sim {
namespace {

constexpr size_t kMemorySize = 65536;
constexpr size_t kFunctionCount = 256;

void CheckRange(size_t first, size_t count, const char* what) {
    // The sum is one past the last register: first 65535 with count 1 gives 65536 and passes, with
    // count 2 it throws. An empty range passes for any 16-bit first.
    if (first + count > kMemorySize) {
        throw std::out_of_range(std::string(what) + ": registers " + std::to_string(first) + ".." +
                                std::to_string(first + count - 1) + " pass the end of the memory");
    }
}

}  // namespace

Slave::Slave(uint8_t address)
    : address_(address),
      holding_(kMemorySize, 0),
      input_(kMemorySize, 0),
      bytes_(kMemorySize, 0),
      handlers_(kFunctionCount) {
    // The handler table must already have its 256 slots when the functions are installed.
    InstallGenericFunctions(*this);
}

uint8_t Slave::address() const { return address_.load(); }

void Slave::setAddress(uint8_t address) { address_.store(address); }

void Slave::setHandler(uint8_t function, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[function] = std::move(handler);
}

Handler Slave::handler(uint8_t function) {
    std::lock_guard lock(mutex_);
    return handlers_[function];
}

std::optional<Bytes> Slave::handle(const Bytes& requestPdu) {
    if (requestPdu.empty()) return std::nullopt;  // nothing to answer to
    const uint8_t function = requestPdu[0];
    std::lock_guard lock(mutex_);
    const Handler& handler = handlers_[function];
    if (!handler) return ExceptionPdu(function, kIllegalFunction);
    return handler(*this, requestPdu);
}

void Slave::writeHolding(uint16_t first, const std::vector<uint16_t>& values) {
    // Checked before anything is copied, so a refused write changes no register.
    CheckRange(first, values.size(), "writeHolding");
    std::lock_guard lock(mutex_);
    std::copy(values.begin(), values.end(), holding_.begin() + first);
}

std::vector<uint16_t> Slave::readHolding(uint16_t first, uint16_t count) {
    CheckRange(first, count, "readHolding");
    std::lock_guard lock(mutex_);
    return {holding_.begin() + first, holding_.begin() + first + count};
}

void Slave::writeInput(uint16_t first, const std::vector<uint16_t>& values) {
    CheckRange(first, values.size(), "writeInput");
    std::lock_guard lock(mutex_);
    std::copy(values.begin(), values.end(), input_.begin() + first);
}

// The high bit marks a refusal: function 3 becomes 0x83.
Bytes ExceptionPdu(uint8_t function, uint8_t code) { return {static_cast<uint8_t>(function | 0x80), code}; }

}  // namespace sim
