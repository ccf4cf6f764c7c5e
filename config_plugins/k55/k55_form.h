#pragma once
// How the K55 models' pages differ: each model's page layout is a K55 form,
// the places of its pages found in its block table beside the facts its form
// states (the control ids of K55T748 and K55T742, the virtual channels of
// K55B544, the curve scale of one byte or one per channel, the two forms of
// the print block and the one-port communication block whose baud rate is the
// value itself).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "block_places.h"
#include "page_layout.h"
#include "recorder_forms.h"
#include "text_table.h"
#include "tseries_blocks.h"
#include "tseries_device.h"

namespace k55 {

enum class Signals { kVirtual, kDigital, kPlain };  // what follows the 32 shared signal rows

// The first register of each block; the read-only block at 3200 is carried,
// never edited.
namespace reg {
inline constexpr uint16_t kSystem = 0, kDisplay = 400, kInput = 800, kOutput = 1200, kAlarm = 1600, kPrint = 2000,
                          kReport = 2400, kComm = 2800, kVirtual = 3000, kCarried = 3200;
}  // namespace reg

// The records of the input, alarm and virtual-channel blocks, each ending in
// its checksum.
inline constexpr std::size_t kInputBytes = 60, kAlarmBytes = 44, kVirtualBytes = 32;

// What the K55 register maps differ in: the bytes of their print,
// communication, virtual-channel (none: 0) and carried blocks, and of the
// filler after the last block.
struct RegisterMap {
    std::size_t print = 0, comm = 0, virtuals = 0, carried = 0, filler = 0;
};

// A model's blocks, one after the other in the image in register order, the
// order they travel in: every written block, and each record of a block of
// records, ends in its checksum; the carried block is read on upload only.
inline constexpr std::size_t kMostBlocks = 10;
struct BlockTable {
    std::array<tseries::BlockRow, kMostBlocks> blocks{};
    std::array<uint16_t, kMostBlocks> upload{}, download{};
    std::size_t count = 0, written = 0, imageBytes = 0;
};
constexpr BlockTable Blocks(const RegisterMap& map) {
    using namespace reg;
    const std::pair<uint16_t, std::size_t> sizes[kMostBlocks] = {
        {kSystem, 56},          {kDisplay, 24},    {kInput, 240},
        {kOutput, 16},          {kAlarm, 176},     {kPrint, map.print},
        {kReport, 136},         {kComm, map.comm}, {kVirtual, map.virtuals},
        {kCarried, map.carried}};
    BlockTable table;
    std::size_t at = 0;
    for (const auto& [first, bytes] : sizes) {
        if (bytes == 0) continue;
        const std::size_t record = first == kInput     ? kInputBytes
                                   : first == kAlarm   ? kAlarmBytes
                                   : first == kVirtual ? kVirtualBytes
                                                       : bytes;
        const tseries::BlockRow row{first, bytes, at, 0};
        table.blocks[table.count] =
            first == kCarried ? tseries::ReadOnly(row) : tseries::WithChecksums(row, static_cast<int>(bytes / record));
        table.upload[table.count++] = first;
        if (first != kCarried) table.download[table.written++] = first;
        at += bytes;
    }
    table.imageBytes = at + map.filler;
    tseries::SetProgress(std::span(table.blocks.data(), table.count), table.imageBytes);
    return table;
}

// What a form states of its pages.
struct K55Facts {
    bool ownIds = false;           // K55T748, K55T742
    bool virtualChannels = false;  // K55B544: its lists name the virtual channels "V1" .. (block 3000)
    Signals signalForm = Signals::kDigital;
    bool scalePerChannel = true;  // a curve scale per analog channel (else one)
    bool longPrint = false;       // the 40-byte print block with 64-bit times (else 24 bytes)
    bool printBlankAndType = false;
    bool singlePort = false;  // one serial port, the baud rate as its value (16 bytes; else 44)

    // The control id of this model: the shared one, or K55T748's.
    int Id(int shared, int own) const { return ownIds ? own : shared; }
};

struct K55Form : tseries::PageLayout, K55Facts {
    std::span<const tseries::BlockRow> blocks;
    std::span<const uint16_t> upload, download;
    std::size_t imageBytes = 0;
    tseries::Records virtualRecords{};  // where the form has virtual channels
};

// The places of a form's pages, found in its block table; the form's stated
// print, ports and virtual channels checked against the blocks that hold them.
constexpr K55Form MakeForm(const BlockTable& table, K55Facts facts) {
    using tseries::BlockAt;
    using tseries::RecordsAt;
    const std::span<const tseries::BlockRow> blocks(table.blocks.data(), table.count);
    const tseries::Block print = BlockAt(blocks, reg::kPrint), comm = BlockAt(blocks, reg::kComm);
    if (print.bytes != (facts.longPrint ? 40u : 24u)) throw "the print block is not of the form's print";
    if (comm.bytes != (facts.singlePort ? 16u : 44u)) throw "the communication block is not of the form's ports";
    K55Form form{};
    static_cast<K55Facts&>(form) = facts;
    form.blocks = blocks;
    form.upload = std::span(table.upload.data(), table.count);
    form.download = std::span(table.download.data(), table.written);
    form.imageBytes = table.imageBytes;
    if (facts.virtualChannels) {
        form.virtualRecords = RecordsAt(blocks, reg::kVirtual, kVirtualBytes);
    } else if (tseries::FindBlock(blocks, reg::kVirtual) != nullptr) {
        throw "a form without virtual channels has their block";
    }
    form.bias = 1e-5;
    form.relays = {.fixed = 4};
    form.system.block = BlockAt(blocks, reg::kSystem);
    form.display.block = BlockAt(blocks, reg::kDisplay);
    form.input.records = RecordsAt(blocks, reg::kInput, kInputBytes);
    form.output.records = RecordsAt(blocks, reg::kOutput, 16);
    form.alarm = {.records = RecordsAt(blocks, reg::kAlarm, kAlarmBytes),
                  .hysteresisAt = 34,
                  .pointsAt = 2,
                  .pointBytes = 8,
                  .decimalsAt = 6,
                  .decimalsStep = 8};
    form.report.block = BlockAt(blocks, reg::kReport);
    form.print.block = print;
    // The serial address at 2, the rates 1200 .. 57600: one port whose rate is
    // stored as itself, or two ports (rates as their index), Ethernet, TCP port
    // and time-out at the recorders' places.
    form.comm = {.block = comm, .addressAt = 2, .parityAt = 8, .baudRates = 7, .baudIndex = !facts.singlePort};
    form.comm.aloneRate = 9600;
    if (facts.singlePort) {
        form.comm.ids = {.address = 5150, .byteOrder = 5125, .baudRate = 5131, .parity = 5138};
    } else {
        form.comm.secondPortAt = 12;
        form.comm.ethernetAt = 20;
        form.comm.tcpPortAt = 32;
        form.comm.timeoutAt = 34;
        form.comm.timeoutList = true;
        form.comm.unshownAt = 36;
    }
    return form;
}

// Every K55 model's page layout is its form (models.cpp).
inline const K55Form& FormOf(const tseries::PageLayout& layout) { return static_cast<const K55Form&>(layout); }
inline const K55Form& FormOf(const tseries::Model& model) { return FormOf(*model.layout); }

// Where each form of the print block keeps its fields: the start and end
// times (64 bits in the long form, else 32), the interval, the end's flag, the
// mode, the curve's channel, the blank and the print type.
struct PrintPlaces {
    std::size_t start, end, interval, endInUse, mode, channel, blank, type;
};
inline constexpr PrintPlaces kLongPrint{
    .start = 8, .end = 16, .interval = 24, .endInUse = 26, .mode = 27, .channel = 28, .blank = 29, .type = 30};
inline constexpr PrintPlaces kShortPrint{
    .start = 4, .end = 8, .interval = 12, .endInUse = 14, .mode = 15, .channel = 16, .blank = 17, .type = 18};
inline const PrintPlaces& PrintPlacesOf(const K55Form& form) { return form.longPrint ? kLongPrint : kShortPrint; }
// Stores instrument-local seconds in a print time at `at` of the image, in the form's width.
void SetPrintTime(tseries::Image& image, const K55Form& form, std::size_t at, int64_t local);

// The system block's counts, as the instrument reports them: each a
// channel-count rule of the models.
inline constexpr std::size_t kAnalogInputsAt = 46, kVirtualChannelsAt = 50;  // in the system block
int AnalogInputs(const tseries::Model& model, const tseries::Image& image);
int VirtualChannels(const tseries::Model& model, const tseries::Image& image);

// K55B544's channels in the pages' lists: its analog channels "1" .., then
// its virtual ones "V1" ...
std::string ChannelName(const tseries::Model& model, const tseries::Image& image, int channel);

// Whether channel `channel` of K55B544's lists is a virtual one.
bool IsVirtual(const tseries::Device& device, int channel);

// The factory configuration: what a new configuration holds without an instrument.
void InitDefault(tseries::Image& image, const tseries::Model& model, const cfg::TextTable& texts);

}  // namespace k55
