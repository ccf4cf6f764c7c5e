#include "defaults.h"

#include "layout.h"
#include "shared_defaults.h"
#include "tseries_model.h"

namespace t6bs {
namespace {

using tseries::Image;

constexpr std::size_t kUnshownCommAt = 8;  // a u32 of the communication block the page does not show

void DefaultFlowLoop(Image& image, std::size_t at) {
    image.SetU8(at + 1, 1);    // t/h
    image.SetU8(at + 7, 100);  // over scale 100 %
    image.SetU8(at + 8, 1);    // square root
    image.SetU8(at + 9, 3);    // pn decimals
    image.SetU8(at + 10, 0);   // meter range decimals
    image.SetU8(at + 12, 1);   // working temperature from an input
    image.SetU8(at + 13, 1);   // input channel 2
    image.SetU8(at + 15, 1);   // working pressure from an input
    image.SetU8(at + 16, 2);   // input channel 3
    image.SetU8(at + 20, 1);   // atm decimals
    image.SetU8(at + 22, 0);   // K factor decimals
    image.SetU8(at + 24, 0);   // 20 °C
    // Computed in double from single-precision factors and truncated, as the
    // instrument's own tools do: 10 × 0.1f gives 1, 1000 × 1.205f gives 1205.
    image.Set<uint32_t>(at + 36, static_cast<uint32_t>(1.0 * 40.0f));
    image.Set<uint32_t>(at + 40, static_cast<uint32_t>(10.0 * 0.1f));
    image.Set<uint32_t>(at + 44, static_cast<uint32_t>(1.0 * 1.0f));
    image.Set<uint32_t>(at + 48, static_cast<uint32_t>(1000.0 * 1.205f));
}

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    tseries::DefaultCardSlots(image, model.cards);
    const tseries::PageLayout& layout = *model.layout;
    tseries::DefaultSharedFields(image, layout, texts, tseries::InputChannelCount(model, image),
                                 FormOf(model).generation->defaultBrightness);

    tseries::DefaultComm(image, layout.comm);
    image.Set<uint32_t>(layout.comm.block.at + kUnshownCommAt, 1);

    for (int loop = 0; loop < layout.flow.loops.count; ++loop) DefaultFlowLoop(image, layout.flow.loops.Of(loop));
}

}  // namespace t6bs
