#pragma once
// Real peers for link tests: a pseudo-terminal pair made by socat, and a
// libmodbus slave serving a register map on one end of it or on loopback TCP.
#include <modbus/modbus.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "temp_folder.h"

// Two connected pseudo-terminals; the device paths of both ends.
class SocatPtyPair {
public:
    SocatPtyPair();
    ~SocatPtyPair();
    const std::string& first() const { return first_; }
    const std::string& second() const { return second_; }

private:
    testing_support::TempFolder folder_{"taveric-pty"};
    pid_t pid_ = -1;
    std::string first_, second_;
};

// A libmodbus slave at address 1 with 1000 holding registers, served on a
// thread until the object goes away.
class LibmodbusSlave {
public:
    static constexpr int kRegisters = 1000;
    explicit LibmodbusSlave(const std::string& ptyPath);  // RTU, 9600 8N1
    LibmodbusSlave();                                     // TCP on 127.0.0.1, any free port
    ~LibmodbusSlave();

    int port() const { return port_; }
    // The slave's memory; written before requests, read after their replies.
    uint16_t* registers() { return map_->tab_registers; }
    // How a slave answers late: one request at a time, reading nothing
    // meanwhile (an instrument busy with each), or each on its own timer while
    // it goes on reading (a gateway that queues them); in order either way.
    enum class Lateness { kOneAtATime, kOwnTimer };
    // The next `count` replies are sent `ms` after their request came.
    void DelayReplies(int ms, int count, Lateness how = Lateness::kOneAtATime) {
        ownTimer_ = how == Lateness::kOwnTimer;
        delayMs_ = ms;
        delayedReplies_ = count;
    }
    // The next `count` requests are lost on the line: they get no reply.
    void LoseRequests(int count) { lostRequests_ = count; }
    // Requests of these function codes get no reply at all, not even an
    // exception, as some instruments treat what they do not serve.
    void IgnoreFunctions(std::initializer_list<uint8_t> functions) {
        for (const uint8_t function : functions) ignoredFunctions_ |= 1u << (function & 31);
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Queued {
        Clock::time_point due;
        std::vector<uint8_t> bytes;
    };
    void Serve();
    void Answer(const uint8_t* query, int length);
    // The reply libmodbus gives to a query, without sending it.
    std::vector<uint8_t> ReplyTo(const uint8_t* query, int length);
    void SendDue();
    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ownTimer_{false};
    std::atomic<int> delayMs_{0};
    std::atomic<int> delayedReplies_{0};
    std::atomic<int> lostRequests_{0};
    std::atomic<uint32_t> ignoredFunctions_{0};  // a bit per function code below 32
    std::deque<Queued> queued_;                  // replies on their timers, in order (the serving thread's)
    std::thread thread_;
};
