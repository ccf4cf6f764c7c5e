#pragma once
// The T7BS and T9BS pages without widgets: the pages the T-series families
// share, and the about page, which only the T7BS models have.
#include "shared_pages.h"
#include "t7bs_t9bs_models.h"

namespace t7bs_t9bs {

using t7bs::kAboutPage;

// About page (template 5013): what the instrument reports of itself in its
// read-only device-information block; nothing on it can be changed.
class AboutPage final : public tseries::BlockPage<AboutPage> {
public:
    explicit AboutPage(tseries::Device& device);
    static std::vector<cfg::Control<AboutPage>> RowsOf();

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    std::string SlotText(int slot) const;
};

}  // namespace t7bs_t9bs
