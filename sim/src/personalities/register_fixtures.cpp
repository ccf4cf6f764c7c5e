// What the register instruments hold when they start: a plausible plant
// instrument written from the block layouts. The card slots of the hardware
// block (K55: the system block's counts) give the input channels; the inputs
// are 4-20 mA transmitters of 0.0 to 100.0 kPa with tags; the alias is the
// model's name; the device-information and read-only blocks describe the
// instrument; the display groups show the inputs; the alarms rise and fall in
// 1 s, the recorders record every 5 s and report three shifts; the
// communication block holds address 1 at 9600 baud.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "register_instrument.h"

namespace sim::registers {
namespace {

// The blocks the fillers write, by their first register.
constexpr uint16_t kSystem = 40000;
constexpr uint16_t kHardware = 40400;
constexpr uint16_t kRecord = 40200;
constexpr uint16_t kInputs = 40600;
constexpr uint16_t kAlarms = 42600;
constexpr uint16_t kReport = 43600;
constexpr uint16_t kDisplay = 43800;
constexpr uint16_t kComm = 44200;
constexpr uint16_t kDeviceInfo = 46400;

constexpr uint16_t kK55System = 0;
constexpr uint16_t kK55Display = 400;
constexpr uint16_t kK55Inputs = 800;
constexpr uint16_t kK55Report = 2400;
constexpr uint16_t kK55Comm = 2800;
constexpr uint16_t kK55Virtual = 3000;
constexpr uint16_t kK55ReadOnly = 3200;

constexpr uint8_t kIp[4] = {192, 168, 1, 20};
constexpr uint8_t kMask[4] = {255, 255, 255, 0};
constexpr uint8_t kGateway[4] = {192, 168, 1, 1};

BlockBytes Bytes(Slave& slave, const InstrumentRow& row, uint16_t first) {
    const Block* block = BlockAt(row, first);
    if (block == nullptr) throw std::logic_error(std::string(row.name) + " has no block " + std::to_string(first));
    return BlockBytes(slave, *block);
}

std::string Tag(int channel) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "TT-%03d", 101 + channel);
    return tag;
}

// The T-series input record's first 48 bytes, the same in every family: tag,
// unit, a 4-20 mA signal, one decimal, 0.0 to 100.0, k = 1.0, b = 0.
void PutTSeriesInput(BlockBytes& inputs, size_t at, int channel, uint8_t kDecimalsAt) {
    inputs.PutText(at, Tag(channel));
    inputs.PutText(at + 16, "kPa");
    inputs.Set(at + 29, 1);          // one decimal
    inputs.Set(at + 32, 3);          // burnout "-.--"
    inputs.PutLe16(at + 36, 4000);   // 4.000 mA
    inputs.PutLe16(at + 38, 20000);  // 20.000 mA
    inputs.PutLe16(at + 42, 1000);   // 100.0
    inputs.PutLe16(at + 44, 10);     // k = 1.0
    if (kDecimalsAt != 0) inputs.Set(at + kDecimalsAt, 1);
}

void PutEthernet(BlockBytes& comm, size_t at) {
    comm.Put(at, kIp, 4);
    comm.Put(at + 4, kMask, 4);
    comm.Put(at + 8, kGateway, 4);
}

}  // namespace

void FillT6BS(Slave& slave, const InstrumentRow& row) {
    // Three input cards of eight, an output card, two empty slots.
    BlockBytes hardware = Bytes(slave, row, kHardware);
    const uint8_t slots[6][2] = {{1, 8}, {1, 8}, {3, 8}, {2, 4}, {0, 0}, {0, 0}};
    for (size_t s = 0; s < 6; ++s) hardware.Put(12 * s, slots[s], 2);
    BlockBytes system = Bytes(slave, row, kSystem);
    system.PutText(0, row.name);
    system.Set(18, 1);  // English
    BlockBytes record = Bytes(slave, row, 40200);
    record.PutLe16(0, 5);  // record every 5 s
    record.Set(8, 5);      // power on
    BlockBytes inputs = Bytes(slave, row, kInputs);
    BlockBytes alarms = Bytes(slave, row, 43600);
    for (int n = 0; n < row.family->inputs; ++n) {
        PutTSeriesInput(inputs, 48 * size_t(n), n, row.kDecimalsAt);
        alarms.Set(28 * size_t(n) + 1, 1);  // alarm rise and fall times
        alarms.Set(28 * size_t(n) + 2, 1);
    }
    BlockBytes display = Bytes(slave, row, 46600);
    display.Set(0, 80);  // brightness 80 %
    for (size_t m = 0; m < 8; ++m) {
        display.Set(8 + 4 * m, static_cast<uint8_t>(m + 1));
        display.Set(9 + 4 * m, static_cast<uint8_t>(m));
    }
    display.Set(4, 1);
    BlockBytes comm = Bytes(slave, row, 47200);
    comm.Set(0, 1);  // address 1
    comm.Set(1, 1);  // "2-1 4-3"
    comm.PutLe32(4, 9600);
    PutEthernet(comm, 12);
    comm.PutLe16(32, 502);
    comm.PutLe16(34, 60);
    // Report: three shifts, 08:00, 16:00 and 00:00 (the last one past midnight).
    BlockBytes report = Bytes(slave, row, 45600);
    const char* shifts[3] = {"Early", "Late", "Night"};
    const uint8_t starts[3] = {8, 16, 0};
    for (size_t i = 0; i < 3; ++i) {
        report.PutText(9 * i, shifts[i]);
        report.Set(45 + 2 * i, starts[i]);
    }
    report.Set(55, 3);
}

void FillTSeries(Slave& slave, const InstrumentRow& row) {
    const Family& family = *row.family;
    BlockBytes hardware = Bytes(slave, row, kHardware);
    for (size_t s = 0; s < 2; ++s) {
        hardware.Set(12 * s, family.slots[s].type);
        hardware.Set(12 * s + 1, family.slots[s].channels);
    }
    if (const Block* block = BlockAt(row, kDeviceInfo)) {
        BlockBytes info(slave, *block);
        info.Set(0, 0xFE);  // every option
        info.Set(4, family.relays);
        for (size_t s = 0; s < 2; ++s) {
            // The device information names a card by what it is: type 4 is an analog input card too.
            const uint8_t type = family.slots[s].type;
            info.Set(6 + s, type == 4 ? 1 : type);
            info.Set(8 + s, family.slots[s].channels);
        }
        info.PutText(10, "Paperless recorder");
        info.PutText(46, std::string(row.name) + "-16A");
    }
    BlockBytes system = Bytes(slave, row, kSystem);
    system.PutText(0, row.name);
    system.Set(18, 1);  // English

    BlockBytes inputs = Bytes(slave, row, kInputs);
    const size_t recordBytes = inputs.block().bytes / family.inputs;
    for (int n = 0; n < family.inputs; ++n) PutTSeriesInput(inputs, recordBytes * size_t(n), n, row.kDecimalsAt);

    // Alarm rise and fall times of 1 s (a time of 0 is none the instrument
    // offers).
    BlockBytes alarms = Bytes(slave, row, kAlarms);
    const size_t alarmBytes = alarms.block().bytes / family.inputs;
    for (int n = 0; n < family.inputs; ++n) {
        alarms.Set(alarmBytes * size_t(n) + 1, 1);
        alarms.Set(alarmBytes * size_t(n) + 2, 1);
    }
    // The recorders of the 20-byte record block store the interval in seconds
    // and the report's shift count at byte 55; the T3HS and T9HS store the
    // interval as the index of their list (0: 1 s) and their report
    // differently.
    if (BlockAt(row, kRecord)->bytes >= 20) {
        Bytes(slave, row, kRecord).PutLe16(0, 5);  // record every 5 s
        Bytes(slave, row, kReport).Set(55, 3);
    }

    // Each group shows the next inputs in colours 0 to 9 in turn.
    BlockBytes display = Bytes(slave, row, kDisplay);
    display.Set(0, 10);  // brightness
    const size_t groupBytes = (display.block().bytes - 4) / family.displayGroups;
    const size_t entries = (groupBytes - 4) / 4;
    for (size_t g = 0; g < family.displayGroups; ++g) {
        const size_t group = 4 + g * groupBytes;
        for (size_t m = 0; m < entries; ++m) {
            const size_t k = g * entries + m;
            display.Set(group + 4 + 4 * m + 1, static_cast<uint8_t>(k % 10));
            if (k >= family.inputs) continue;
            display.Set(group, 1);
            display.Set(group + 4 + 4 * m, static_cast<uint8_t>(k + 1));
        }
    }

    BlockBytes comm = Bytes(slave, row, kComm);
    comm.Set(0, 1);  // address 1
    comm.Set(1, 1);  // "2-1 4-3"
    comm.PutLe32(4, 9600);
    if (comm.block().bytes >= 40) {
        comm.PutLe32(12, 9600);
        PutEthernet(comm, 20);
        comm.PutLe16(32, 502);
        comm.PutLe16(34, 60);
        comm.PutLe16(36, 4);
    }
}

void FillK55(Slave& slave, const InstrumentRow& row) {
    const Family& family = *row.family;
    BlockBytes system = Bytes(slave, row, kK55System);
    system.PutText(2, row.name);
    system.Set(40, 1);      // English
    system.PutLe16(44, 5);  // record every 5 s
    system.PutLe16(46, family.inputs);
    system.PutLe16(50, family.virtualInputs);

    BlockBytes display = Bytes(slave, row, kK55Display);
    display.PutLe16(12, 10);  // change groups every 10 s

    BlockBytes inputs = Bytes(slave, row, kK55Inputs);
    for (int n = 0; n < family.inputs; ++n) {
        const size_t at = 60 * size_t(n);
        inputs.PutText(at + 2, Tag(n));
        inputs.PutText(at + 20, "kPa");
        inputs.PutLe16(at + 32, 20000);  // 20.000 mA
        inputs.PutLe16(at + 34, 4000);   // 4.000 mA
        inputs.PutLe16(at + 36, 1000);   // 100.0
        inputs.Set(at + 40, 1);          // one decimal
        inputs.Set(at + 43, 3);          // burnout "-.--"
        inputs.PutLe16(at + 48, 10);     // k = 1.0
        inputs.Set(at + 50, 1);
    }
    if (const Block* block = BlockAt(row, kK55Virtual)) {
        BlockBytes virtuals(slave, *block);
        virtuals.Set(2, 1);  // V1 = CH1 + CH2
        virtuals.Set(4, 1);
    }

    Bytes(slave, row, kK55Report).Set(53, 3);  // three shifts

    BlockBytes comm = Bytes(slave, row, kK55Comm);
    comm.Set(2, 1);  // address 1
    if (comm.block().bytes >= 44) {
        comm.PutLe32(4, 3);  // 9600 baud, as the index of the rate
        comm.PutLe32(12, 3);
        PutEthernet(comm, 20);
        comm.PutLe16(32, 502);
        comm.PutLe16(34, 60);
    } else {
        comm.PutLe32(4, 9600);
    }

    BlockBytes readOnly = Bytes(slave, row, kK55ReadOnly);
    readOnly.PutText(0, row.name);
    readOnly.PutText(16, "V2.10");
}

}  // namespace sim::registers
