#pragma once
// The H84C74x page: the 21 components, each present or not with its share,
// the sum of the present shares, and the button that writes the composition
// to the instrument at once.
#include <vector>

#include "h84c74x_device.h"
#include "table_logic.h"

namespace h84c74x {

class GasPage : public cfg::TableLogic<GasPage> {
public:
    explicit GasPage(Device& device);

    static std::vector<cfg::Control<GasPage>> RowsOf();
    static numedit::NumEditForm FormOf();

    Device& device() const { return device_; }

protected:
    std::span<uint8_t> Record(int) const override { return device_.Image(); }
    void Changed(int) override {}
    void Show(cfg::PageView& view) const override;

private:
    Device& device_;
};

// The sum as the page shows it in a printf format with a percent sign:
// whole percent and four decimals.
std::string SumText(const char* format, uint32_t sum);

}  // namespace h84c74x
