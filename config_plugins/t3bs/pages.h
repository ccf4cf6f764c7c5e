#pragma once
// The page only the T3BS models have, beside the shared ones.
#include "shared_pages.h"

namespace t3bs {

inline constexpr int kDescriptionPage = tseries::kFamilyPage;

// Description page (template 5012): the 50 description texts, eight at a
// time on seven screens; each text is stored when its edit is left.
class DescriptionPage final : public tseries::BlockPage<DescriptionPage> {
public:
    static constexpr int kRows = 8, kScreens = 7;

    explicit DescriptionPage(tseries::Device& device);
    static std::vector<cfg::Control<DescriptionPage>> RowsOf();
    int Screen() const { return screen_; }
    // The previous or the next screen; none beyond the first or the last.
    cfg::Outcome Turn(int step);
    // Whether row `row` of the screen shown names a text.
    bool RowShown(int row) const;
    // Takes the text of row `row` of the screen shown, while it names one.
    cfg::Outcome SetText(int row, std::string_view text);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    std::size_t TextAt(int text) const;
    int screen_ = 0;
};

}  // namespace t3bs
