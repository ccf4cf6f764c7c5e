#include "defaults.h"

#include "layout.h"
#include "recorder_forms.h"
#include "shared_defaults.h"
#include "tseries_blocks.h"

namespace t7bs_t9bs {
namespace {

using tseries::Image;

// Every option, two relays, the card of four inputs, and the factory's
// placeholder description and part number.
void DefaultDeviceInfo(Image& image, std::size_t at) {
    image.SetU8(at, 0xFF);
    image.SetU8(at + kRelayCountAt, 2);
    image.SetU8(at + 6, tseries::kExtensionCard);
    image.SetU8(at + 8, 4);
    image.SetText(at + 10, 17, 16, "智能仪表生产厂家");
    image.SetText(at + 46, 7, 6, "123456");
}

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts, bool t7bs) {
    if (t7bs)
        tseries::DefaultCardSlots(image, model.cards, tseries::kExtensionCard, 4);
    else
        tseries::DefaultCardSlots(image, model.cards);
    const tseries::PageLayout& layout = *model.layout;
    tseries::DefaultSharedFields(image, layout, texts, tseries::InputChannelCount(model, image), 10);
    // Power on: the T9BS list's last event is the T7BS list's too.
    if (t7bs) image.SetU8(layout.record.block.at + 8, kT7BSPowerOn);
    tseries::DefaultComm(image, layout.comm);
    if (t7bs) DefaultDeviceInfo(image, tseries::BlockOf(model, tseries::recorder::kDeviceInfo)->at);
}

}  // namespace

void InitT7BSDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    InitDefault(image, model, texts, true);
}

void InitT9BSDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    InitDefault(image, model, texts, false);
}

}  // namespace t7bs_t9bs
