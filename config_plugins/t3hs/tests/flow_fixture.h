#pragma once
// A T3HS or T9HS model with the flow page over its loops, its image with two
// input cards, and the page's logic with its questions and dialogs recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "flow_layout.h"
#include "flow_page.h"
#include "flow_texts.h"
#include "t3hs_models.h"
#include "t3hs_texts.h"
#include "tseries_device.h"

namespace t3hs::flow_testing {

class FlowBench {
public:
    FlowBench(const tseries::Model& model, const cfg::TextTable& texts, int channels = 16) : device(model, texts) {
        // Two analog cards of `channels` / 2 inputs each.
        image().SetU8(0, 1);
        image().SetU8(1, static_cast<uint8_t>(channels / 2));
        image().SetU8(12, 1);
        image().SetU8(13, static_cast<uint8_t>(channels - channels / 2));
        page = std::make_unique<FlowPage>(device);
        page->SetQuestion([this](std::string_view question) {
            questions.emplace_back(question);
            return answer;
        });
        page->SetDialogRunner([this](std::unique_ptr<DeviceDialog> dialog) {
            ++dialogsShown;
            if (driver) driver(*dialog);
        });
    }

    tseries::Image& image() { return device.image(); }
    std::vector<uint8_t> Bytes() { return {image().All().begin(), image().All().end()}; }
    std::size_t LoopAt(int loop) const { return device.model().layout->flow.loops.Of(loop); }
    std::vector<uint8_t> Loop(int loop, std::size_t from = 0, std::size_t bytes = kLoopBytes) {
        const auto span = image().Bytes(LoopAt(loop) + from, bytes);
        return {span.begin(), span.end()};
    }

    tseries::Device device;
    std::unique_ptr<FlowPage> page;
    std::vector<std::string> questions;
    bool answer = true;
    int dialogsShown = 0;
    std::function<void(DeviceDialog&)> driver;
};

}  // namespace t3hs::flow_testing
