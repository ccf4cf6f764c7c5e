#pragma once
// How the K55 models' pages differ, as values of each model's descriptor:
// where the blocks lie (the page layout), the control ids of K55T748 and
// K55T742, the virtual channels of K55B544, the curve scale of one byte or
// one per channel, the two forms of the print block and the one-port
// communication block whose baud rate is the value itself.
#include <cstddef>
#include <string>
#include <vector>

#include "page_layout.h"
#include "tseries_device.h"

namespace k55 {

enum class Signals { kVirtual, kDigital, kPlain };  // what follows the 32 shared signal rows

struct K55Form {
    tseries::PageLayout layout;
    bool ownIds = false;           // K55T748, K55T742
    bool virtualChannels = false;  // K55B544: its lists name the virtual channels "V1" ..
    Signals signalForm = Signals::kDigital;
    bool scalePerChannel = true;  // a curve scale per analog channel (else one)
    bool longPrint = false;       // the 40-byte print block with 64-bit times
    bool printBlankAndType = false;
    bool singlePort = false;            // one serial port, the baud rate as its value
    tseries::Records virtualRecords{};  // none but in K55B544

    // The control id of this model: the shared one, or K55T748's.
    int Id(int shared, int own) const { return ownIds ? own : shared; }
};

const K55Form& FormOf(const tseries::Model& model);

// The system block's counts, as the instrument reports them.
inline constexpr std::size_t kAnalogInputsAt = 46;
inline constexpr std::size_t kVirtualChannelsAt = 50;
int AnalogInputs(const tseries::Image& image);
int VirtualChannels(const tseries::Image& image);

// The channels of the input, alarm, report and print pages: K55B544's analog
// channels "1" .. then its virtual ones "V1" ..; the K55T models' analog
// inputs "Channel01" .. (twoDigits) or "Channel1" ...
std::vector<std::string> ChannelNames(const tseries::Device& device, bool twoDigits);

// Whether channel `channel` of K55B544's lists is a virtual one.
bool IsVirtual(const tseries::Device& device, int channel);

}  // namespace k55
