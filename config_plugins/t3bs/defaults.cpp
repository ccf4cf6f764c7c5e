#include "defaults.h"

#include "recorder_forms.h"
#include "shared_defaults.h"

namespace t3bs {
namespace {

using tseries::Image;

constexpr uint8_t kBrightness = 10;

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
    tseries::DefaultCardSlots(image, model.cards);
    const tseries::PageLayout& layout = *model.layout;
    tseries::DefaultSharedFields(image, layout, texts, tseries::InputChannelCount(model, image), kBrightness);
    tseries::DefaultComm(image, layout.comm);
    DefaultDeviceInfo(image, tseries::BlockOf(model, tseries::recorder::kDeviceInfo)->at);
}

}  // namespace t3bs
