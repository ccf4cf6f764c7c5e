#pragma once
// The W54N74x flow page: the meter's settings as a table of controls over the
// register image, and the two commands that act on the meter at once (zero
// adjustment, clearing the accumulated total).
#include <vector>

#include "table_logic.h"
#include "w54n74x_device.h"

namespace w54n74x {

class FlowPage : public cfg::TableLogic<FlowPage> {
public:
    static constexpr int kDefaultDiameterRow = 13;  // 50 mm
    static constexpr int kDefaultBaudRow = 3;       // 9600

    explicit FlowPage(Device& device);

    static std::vector<cfg::Control<FlowPage>> RowsOf();
    static numedit::NumEditForm FormOf();
    // The label of the first setting that holds a value the page would not
    // take (0: none does): a download of such a value could cut the meter off
    // the bus (address 0, an unknown baud rate).
    static int Unacceptable(Device& device);

    Device& device() const { return device_; }

protected:
    std::span<uint8_t> Record(int) const override { return device_.Image(); }
    void Changed(int) override {}
    void Show(cfg::PageView& view) const override;

private:
    Device& device_;
};

}  // namespace w54n74x
