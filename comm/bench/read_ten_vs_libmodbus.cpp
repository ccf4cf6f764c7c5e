// Reads of 10 holding registers from a libmodbus slave, by our link (its
// request layer, as every caller reads) and by libmodbus's own master, over
// Modbus RTU on a socat pty pair or Modbus TCP on 127.0.0.1. Every reply is
// checked; a wrong one ends the process with status 1.
//
//   comm_read_ten_vs_libmodbus (ours|libmodbus) (rtu|tcp) READS
//     one master, `READS` reads: a process to time from outside;
//   comm_read_ten_vs_libmodbus both (rtu|tcp) READS
//     both masters side by side in one run, each on a peer of its own set up
//     alike, read by read in turn, each read timed: prints the median and the
//     99th percentile of each and their ratios (ours to libmodbus's).
#include <modbus/modbus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "modbus_r.h"
#include "peer_processes.h"
#include "request/register_reads.h"

namespace {

constexpr int kRegisters = 10;
constexpr int kBaud = 115200;
constexpr int kWarmUpReads = 200;

bool RightValues(const uint16_t* values) {
    for (int i = 0; i < kRegisters; ++i)
        if (values[i] != 0x0100 + i) return false;
    return true;
}

// A libmodbus slave holding the registers, on a pty pair of its own or on TCP.
struct Peer {
    explicit Peer(bool rtu) {
        if (rtu) {
            pair = std::make_unique<SocatPtyPair>();
            slave = std::make_unique<LibmodbusSlave>(pair->first());
        } else {
            slave = std::make_unique<LibmodbusSlave>();
        }
        for (int i = 0; i < kRegisters; ++i) slave->registers()[i] = static_cast<uint16_t>(0x0100 + i);
    }
    std::string Device() const { return pair ? pair->second() : ""; }
    std::unique_ptr<SocatPtyPair> pair;
    std::unique_ptr<LibmodbusSlave> slave;
};

class Master {
public:
    virtual ~Master() = default;
    virtual bool ReadOnce() = 0;
};

class OurLink final : public Master {
public:
    OurLink(bool rtu, const Peer& peer) {
        CModbusR::_tagCommParam param{};
        param.Addr = 1;
        param.Type = rtu ? 0 : 1;
        std::snprintf(param.COM, sizeof param.COM, "%s", peer.Device().c_str());
        param.Baudrate = kBaud;
        std::snprintf(param.StrIP, sizeof param.StrIP, "127.0.0.1");
        param.TCPPort = peer.slave->port();
        open_ = link_.OpenModbusR(&param) == CModbusR::kOpened;
    }
    bool ReadOnce() override {
        uint8_t data[2 * kRegisters];
        if (!open_ || request::ReadHolding(&link_, 0, kRegisters, data, sizeof data) != sizeof data) return false;
        uint16_t values[kRegisters];
        for (int r = 0; r < kRegisters; ++r) values[r] = static_cast<uint16_t>(data[2 * r] << 8 | data[2 * r + 1]);
        return RightValues(values);
    }

private:
    CModbusR link_;
    bool open_ = false;
};

class Libmodbus final : public Master {
public:
    Libmodbus(bool rtu, const Peer& peer)
        : ctx_(rtu ? modbus_new_rtu(peer.Device().c_str(), kBaud, 'N', 8, 1)
                   : modbus_new_tcp("127.0.0.1", peer.slave->port())) {
        open_ = ctx_ != nullptr && modbus_set_slave(ctx_, 1) == 0 && modbus_connect(ctx_) == 0;
    }
    ~Libmodbus() override {
        if (ctx_ == nullptr) return;
        modbus_close(ctx_);
        modbus_free(ctx_);
    }
    bool ReadOnce() override {
        uint16_t values[kRegisters];
        return open_ && modbus_read_registers(ctx_, 0, kRegisters, values) == kRegisters && RightValues(values);
    }

private:
    modbus_t* ctx_;
    bool open_ = false;
};

double Quantile(std::vector<double> times, double q) {
    std::sort(times.begin(), times.end());
    return times[static_cast<size_t>(q * static_cast<double>(times.size() - 1))];
}

// Both masters read by turns, the one that reads first changing every read.
bool SideBySide(bool rtu, int reads) {
    const Peer ourPeer(rtu), theirPeer(rtu);
    OurLink ours(rtu, ourPeer);
    Libmodbus theirs(rtu, theirPeer);
    for (int i = 0; i < kWarmUpReads; ++i)
        if (!ours.ReadOnce() || !theirs.ReadOnce()) return false;
    std::vector<double> ourTimes, theirTimes;
    const auto timed = [](Master& master, std::vector<double>& times) {
        const auto start = std::chrono::steady_clock::now();
        const bool right = master.ReadOnce();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        return right;
    };
    for (int i = 0; i < reads; ++i) {
        const bool right = i % 2 == 0 ? timed(ours, ourTimes) && timed(theirs, theirTimes)
                                      : timed(theirs, theirTimes) && timed(ours, ourTimes);
        if (!right) return false;
    }
    const double ourMedian = Quantile(ourTimes, 0.5), theirMedian = Quantile(theirTimes, 0.5);
    const double ourP99 = Quantile(ourTimes, 0.99), theirP99 = Quantile(theirTimes, 0.99);
    std::printf(
        "%s, %d reads each: ours median %.1f us, p99 %.1f us; libmodbus median %.1f us, p99 %.1f us; "
        "ratio median %.3f, p99 %.3f\n",
        rtu ? "rtu" : "tcp", reads, ourMedian, ourP99, theirMedian, theirP99, ourMedian / theirMedian,
        ourP99 / theirP99);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string who = argc == 4 ? argv[1] : "", line = argc == 4 ? argv[2] : "";
    const int reads = argc == 4 ? std::atoi(argv[3]) : 0;
    if ((who != "ours" && who != "libmodbus" && who != "both") || (line != "rtu" && line != "tcp") || reads <= 0) {
        std::fprintf(stderr, "usage: %s (ours|libmodbus|both) (rtu|tcp) READS\n", argv[0]);
        return 2;
    }
    const bool rtu = line == "rtu";
    bool right = true;
    if (who == "both") {
        right = SideBySide(rtu, reads);
    } else {
        const Peer peer(rtu);
        std::unique_ptr<Master> master;
        if (who == "ours") {
            master = std::make_unique<OurLink>(rtu, peer);
        } else {
            master = std::make_unique<Libmodbus>(rtu, peer);
        }
        for (int i = 0; i < reads && right; ++i) right = master->ReadOnce();
    }
    if (!right) std::fprintf(stderr, "%s: a read over %s failed or gave wrong values\n", who.c_str(), line.c_str());
    return right ? 0 : 1;
}
