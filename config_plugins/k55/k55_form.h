#pragma once
// How the K55 models' pages differ, as values of each model's descriptor:
// the register map whose blocks the pages edit (the page layout finds each
// by its register), the control ids of K55T748 and K55T742, the virtual
// channels of K55B544, the curve scale of one byte or one per channel, the
// two forms of the print block and the one-port communication block whose
// baud rate is the value itself.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "block_places.h"
#include "page_layout.h"
#include "tseries_device.h"

namespace k55 {

enum class Signals { kVirtual, kDigital, kPlain };  // what follows the 32 shared signal rows

// The first register of each block; the read-only block at 3200 is carried,
// never edited.
namespace reg {
inline constexpr uint16_t kSystem = 0, kDisplay = 400, kInput = 800, kOutput = 1200, kAlarm = 1600, kPrint = 2000,
                          kReport = 2400, kComm = 2800, kVirtual = 3000, kCarried = 3200;
}  // namespace reg

// One register map: its blocks (register, bytes, image offset, progress) and
// the image that holds them.
struct RegisterMap {
    std::span<const tseries::BlockRow> blocks;
    std::size_t imageBytes = 0;
};

// What a model's pages do, stated; the places come from its register map.
// A form that its map's blocks cannot hold does not compile.
struct K55Form {
    const RegisterMap* registers = nullptr;
    tseries::PageLayout layout{};  // found in the map's blocks
    bool ownIds = false;           // K55T748, K55T742
    bool virtualChannels = false;  // K55B544: its lists name the virtual channels "V1" .. (block 3000)
    Signals signalForm = Signals::kDigital;
    bool scalePerChannel = true;  // a curve scale per analog channel (else one)
    bool longPrint = false;       // the 40-byte print block with 64-bit times (else 24 bytes)
    bool printBlankAndType = false;
    bool singlePort = false;            // one serial port, the baud rate as its value (16 bytes; else 44)
    tseries::Records virtualRecords{};  // found in the map's blocks where the form has virtual channels

    // The control id of this model: the shared one, or K55T748's.
    int Id(int shared, int own) const { return ownIds ? own : shared; }
};

// The places of a form's pages, found in its register map's blocks; the
// form's stated print, port and virtual channels checked against the blocks
// that hold them.
constexpr K55Form MakeForm(const RegisterMap& registers, K55Form form) {
    using tseries::BlockAt;
    using tseries::RecordsAt;
    const std::span<const tseries::BlockRow> blocks = registers.blocks;
    const tseries::Block print = BlockAt(blocks, reg::kPrint), comm = BlockAt(blocks, reg::kComm);
    if (print.bytes != (form.longPrint ? 40u : 24u)) throw "the print block is not of the form's print";
    if (comm.bytes != (form.singlePort ? 16u : 44u)) throw "the communication block is not of the form's ports";
    if (form.virtualChannels) {
        form.virtualRecords = RecordsAt(blocks, reg::kVirtual, 32);
    } else if (tseries::FindBlock(blocks, reg::kVirtual) != nullptr) {
        throw "a form without virtual channels has their block";
    }
    form.registers = &registers;
    form.layout.bias = 1e-5;
    form.layout.system.block = BlockAt(blocks, reg::kSystem);
    form.layout.display.block = BlockAt(blocks, reg::kDisplay);
    form.layout.input.records = RecordsAt(blocks, reg::kInput, 60);
    form.layout.output.records = RecordsAt(blocks, reg::kOutput, 16);
    form.layout.alarm.records = RecordsAt(blocks, reg::kAlarm, 44);
    form.layout.report.block = BlockAt(blocks, reg::kReport);
    form.layout.print.block = print;
    form.layout.comm.block = comm;
    return form;
}

const K55Form& FormOf(const tseries::Model& model);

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

// The system block's counts, as the instrument reports them: each a
// channel-count rule of the models.
inline constexpr std::size_t kAnalogInputsAt = 46, kVirtualChannelsAt = 50;  // in the system block
int AnalogInputs(const tseries::Model& model, const tseries::Image& image);
int VirtualChannels(const tseries::Model& model, const tseries::Image& image);

// The channels of the input, alarm, report and print pages: K55B544's analog
// channels "1" .. then its virtual ones "V1" ..; the K55T models' analog
// inputs "Channel01" .. (twoDigits) or "Channel1" ...
std::vector<std::string> ChannelNames(const tseries::Device& device, bool twoDigits);

// Whether channel `channel` of K55B544's lists is a virtual one.
bool IsVirtual(const tseries::Device& device, int channel);

}  // namespace k55
