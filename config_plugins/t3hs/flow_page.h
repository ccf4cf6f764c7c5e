#pragma once
// The T3HS flow page without widgets (template 5020): one of the sixteen
// flow-compensation loops at a time, its flow channel, device kind and
// medium, multiple and local pressure, fills and over scale; "Setting" opens
// the dialog of the loop's device kind over the device block.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "flow_devices.h"
#include "flow_loops.h"

namespace t3hs {

class FlowPage final : public tseries::LoopPage<FlowPage> {
public:
    using Row = cfg::Control<FlowPage>;
    explicit FlowPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const tseries::PageLayout& layout);

    // Shows a device dialog modally (the Qt page sets one; tests drive the
    // logic themselves).
    using DialogRunner = std::function<void(std::unique_ptr<DeviceDialog>)>;
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }
    // Asks before a change of medium rewrites the device's settings: true to
    // go on. Without one the change goes on.
    using Question = std::function<bool(std::string_view)>;
    void SetQuestion(Question question) { question_ = std::move(question); }

    cfg::Outcome Step(int by);
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    bool Copied() const { return copied_.has_value(); }
    cfg::Outcome SelectDevice(int index);
    cfg::Outcome SelectMedium(int index);
    cfg::Outcome Setting();

protected:
    void Show(cfg::PageView& view) const override;

private:
    // Stores a device kind or medium and the defaults they give.
    cfg::Outcome StoreKind(std::size_t at, int index);

    std::optional<std::vector<uint8_t>> copied_;
    DialogRunner runner_;
    Question question_;
};

}  // namespace t3hs
