#pragma once
// The logic of a T-series page whose controls edit one record of the image at
// a time (a block, or the record of the channel, output or group shown): a
// table of controls over that record. The T-series images keep no change
// marks: a download writes every block.
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "page_form.h"
#include "table_logic.h"
#include "tseries_device.h"

namespace tseries {

template <class Page>
class BlockPage : public cfg::TableLogic<Page> {
public:
    BlockPage(std::vector<cfg::Control<Page>> rows, Device& device)
        : cfg::TableLogic<Page>(std::move(rows), device.Texts(), PageForm(device.Texts().language)), device_(device) {}

    Device& device() const { return device_; }
    Image& image() const { return device_.image(); }

protected:
    // Where record `record` of the page lies now, and its length.
    virtual std::pair<std::size_t, std::size_t> Place(int record) const = 0;

    std::span<std::uint8_t> Record(int record) const override {
        const auto [at, bytes] = Place(record);
        return device_.image().Bytes(at, bytes);
    }
    void Changed(int) override {}

private:
    Device& device_;
};

}  // namespace tseries
