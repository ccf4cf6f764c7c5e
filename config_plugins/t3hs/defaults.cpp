#include "defaults.h"

#include "layout.h"
#include "scaled_value.h"
#include "shared_defaults.h"
#include "tseries_text_ids.h"

namespace t3hs {
namespace {

using tseries::Image;

constexpr std::size_t kAliasBytes = 16;
constexpr cfg::ScaledValue kAtmosphere{1013, 4};  // 0.1013 MPa

// A private address pair of one subnet, in network order like every address
// of the block.
constexpr uint8_t kDefaultIp[4] = {192, 168, 1, 100};
constexpr uint8_t kDefaultMask[4] = {255, 255, 255, 0};
constexpr uint8_t kDefaultGateway[4] = {192, 168, 1, 1};

void PutAddress(Image& image, std::size_t at, const uint8_t (&address)[4]) {
    for (std::size_t i = 0; i < 4; ++i) image.SetU8(at + i, address[i]);
}

void DefaultComm(Image& image, const tseries::CommLayout& comm) {
    const std::size_t at = comm.block.at;
    image.SetU8(at, 1);      // address
    image.SetU8(at + 1, 1);  // byte order
    if (comm.ethernetAt == tseries::kAbsent) {
        image.SetU8(at + comm.parityAt, 0);
        image.Set<uint32_t>(at + 4, 115200);
        return;
    }
    image.Set<uint32_t>(at + 4, 9600);
    image.SetU8(at + comm.parityAt, 0);
    image.Set<uint32_t>(at + comm.secondPortAt, 9600);
    image.SetU8(at + comm.secondPortAt + 4, 0);
    PutAddress(image, at + comm.ethernetAt, kDefaultIp);
    PutAddress(image, at + comm.ethernetAt + 4, kDefaultMask);
    PutAddress(image, at + comm.ethernetAt + 8, kDefaultGateway);
    image.Set<uint16_t>(at + comm.tcpPortAt, 502);
    image.Set<uint16_t>(at + comm.timeoutAt, 60);
    image.Set<uint16_t>(at + 36, 4);
}

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    const tseries::PageLayout& layout = *model.layout;
    for (int slot = 0; slot < model.cards.count; ++slot) {
        const std::size_t at = model.cards.at + model.cards.bytes * static_cast<std::size_t>(slot);
        image.SetU8(at, 1);
        image.SetU8(at + 1, 8);
    }
    const int channels = tseries::InputChannelCount(model, image);

    const std::size_t system = layout.system.block.at;
    image.SetText(system, kAliasBytes, kAliasBytes, texts.Text(tseries::text::kAlias));
    image.Set<int16_t>(system + 16, 0);
    image.SetU8(system + 18, 0);
    image.SetU8(layout.record.block.at, 1);  // 2 s

    for (int i = 0; i < channels; ++i) {
        tseries::DefaultInput(image, layout.input, texts, i);
        const std::size_t alarm = layout.alarm.records.Of(i);
        image.SetU8(alarm + 1, 1);
        image.SetU8(alarm + 2, 1);
    }
    tseries::DefaultDisplay(image, layout.display, channels, 10);
    image.SetU8(layout.report.block.at, 0);

    for (int loop = 0; loop < layout.flow.loops.count; ++loop)
        cfg::WriteScaled(image.Bytes(layout.flow.loops.Of(loop) + flow::kLocalPressure, cfg::kScaledValueBytes),
                         kAtmosphere);
    DefaultComm(image, layout.comm);
}

}  // namespace t3hs
