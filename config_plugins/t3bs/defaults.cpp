#include "defaults.h"

#include "page_layout.h"
#include "recorder_forms.h"
#include "shared_defaults.h"

namespace t3bs {
namespace {

using tseries::Image;

constexpr uint8_t kBrightness = 10;

// The instrument's own address pair is not known before an upload: the
// defaults take a private pair on one subnet (the README names it), in
// network order like every address of the block.
constexpr uint8_t kDefaultIp[4] = {192, 168, 1, 100};
constexpr uint8_t kDefaultMask[4] = {255, 255, 255, 0};
constexpr uint8_t kDefaultGateway[4] = {192, 168, 1, 1};

void PutAddress(Image& image, std::size_t at, const uint8_t (&address)[4]) {
    for (std::size_t i = 0; i < 4; ++i) image.SetU8(at + i, address[i]);
}

// Address 1, byte order 2-1 4-3; two serial ports at 9600 Bd without parity
// and the Ethernet port, or the one serial port at 115200 Bd.
void DefaultComm(Image& image, const tseries::CommLayout& comm) {
    const std::size_t at = comm.block.at;
    image.SetU8(at, 1);
    image.SetU8(at + 1, 1);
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

// Placeholders until an upload brings the instrument's own: every option,
// 12 relays, two input cards of eight, a maker's text and a part number.
void DefaultDeviceInfo(Image& image, std::size_t at) {
    image.SetU8(at, 0xFF);
    image.SetU8(at + tseries::recorder::kRelayCountAt, 12);
    image.SetU8(at + 6, 1);
    image.SetU8(at + 7, 1);
    image.SetU8(at + 8, 8);
    image.SetU8(at + 9, 8);
    image.SetText(at + 10, 36, 35, "智能仪表生产厂家");
    image.SetText(at + 46, 18, 17, "123456");
}

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    for (int slot = 0; slot < model.cards.count; ++slot) {
        const std::size_t at = model.cards.at + model.cards.bytes * static_cast<std::size_t>(slot);
        image.SetU8(at, 1);
        image.SetU8(at + 1, 8);
    }
    const tseries::PageLayout& layout = *model.layout;
    tseries::DefaultSharedFields(image, layout, texts, tseries::InputChannelCount(model, image), kBrightness);
    DefaultComm(image, layout.comm);
    DefaultDeviceInfo(image, tseries::BlockOf(model, tseries::recorder::kDeviceInfo)->at);
}

}  // namespace t3bs
