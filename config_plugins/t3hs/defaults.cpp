/*
 * Fills a model's image with its factory settings block by block, at the offsets the model's
 * layout gives. The card slots go first because the channel count, which the channel and display
 * defaults need, is worked out from the image.
 */
#include "defaults.h"

#include "layout.h"
#include "scaled_value.h"
#include "shared_defaults.h"

namespace t3hs {
namespace {

using tseries::Image;

constexpr cfg::ScaledValue kAtmosphere{1013, 4};  // 0.1013 MPa

}  // namespace

void InitDefault(Image& image, const tseries::Model& model, const cfg::TextTable& texts) {
    const tseries::PageLayout& layout = *model.layout;
    tseries::DefaultCardSlots(image, model.cards);
    const int channels = tseries::InputChannelCount(model, image);
    tseries::DefaultSystem(image, layout, texts);
    image.SetU8(layout.record.block.at, 1);  // 2 s
    tseries::DefaultChannels(image, layout, texts, channels);
    tseries::DefaultDisplay(image, layout.display, channels, 10);
    image.SetU8(layout.report.block.at, 0);
    // This loop sets nothing but the local pressure, at its offset within each loop's record.
    for (int loop = 0; loop < layout.flow.loops.count; ++loop)
        cfg::WriteScaled(image.Bytes(layout.flow.loops.Of(loop) + flow::kLocalPressure, cfg::kScaledValueBytes),
                         kAtmosphere);
    tseries::DefaultComm(image, layout.comm);
}

}  // namespace t3hs
