#pragma once
// The logic of a T-series page whose controls edit one record of the image at
// a time (a block, or the record of the channel, output or group shown): a
// table of controls over that record, at the places of the model's page
// layout. The T-series images keep no change marks: a download writes every
// block.
#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "page_form.h"
#include "page_layout.h"
#include "table_logic.h"
#include "tseries_device.h"

namespace tseries {

template <class Page>
class BlockPage : public cfg::TableLogic<Page> {
public:
    // The rows of the page, then the ones the model adds. A model with pages
    // has a page layout (its number form at least); a page with a number form
    // of its own gives its bias.
    BlockPage(std::vector<cfg::Control<Page>> rows, std::vector<cfg::Control<Page>> more, Device& device,
              double bias = 0.0)
        : cfg::TableLogic<Page>(Joined(std::move(rows), std::move(more)), device.Texts(),
                                PageForm(device.Texts().language, bias > 0.0 ? bias : device.model().layout->bias,
                                         device.variant().plusAfterExponent)),
          device_(device) {}

    Device& device() const { return device_; }
    Image& image() const { return device_.image(); }
    const PageLayout& Layout() const { return *device_.model().layout; }

protected:
    // Where record `record` of the page lies now, and its length.
    virtual std::pair<std::size_t, std::size_t> Place(int record) const = 0;

    std::span<std::uint8_t> Record(int record) const override {
        const auto [at, bytes] = Place(record);
        return device_.image().Bytes(at, bytes);
    }
    void Changed(int) override {}

private:
    static std::vector<cfg::Control<Page>> Joined(std::vector<cfg::Control<Page>> rows,
                                                  std::vector<cfg::Control<Page>> more) {
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        return rows;
    }

    Device& device_;
};

}  // namespace tseries
