#pragma once
// The K04 input page without widgets: one input channel of the image at a
// time, its controls a table (input_page.cpp). What no row says is code here:
// the signal presets, rescaling the decimals, bringing the scale into the
// exponent range, the DI ends, and copying a channel to others of its kind.
#include <span>
#include <string>
#include <vector>

#include "blocks.h"
#include "channel_step.h"
#include "image_view.h"
#include "table_logic.h"
#include "text_table.h"

namespace k04 {

namespace input_ids {
inline constexpr int kChannel = 5032, kLast = 5055, kNext = 5054, kTag = 5063, kCopy = 5057, kCopyList = 5066,
                     kSelectAll = 5067, kReverse = 5068, kCopyOk = 5069, kCopyCancel = 5070, kType = 5060,
                     kSignal = 5061, kUnit = 5064, kDecimals = 5004, kSignalLow = 5045, kSignalHigh = 5046,
                     kScaleLow = 5047, kScaleHigh = 5048, kK = 5049, kB = 5050, kBurnout = 5062, kSqrt = 5051,
                     kFilter = 5052, kCut = 5053, kVacuum = 5065, kCLabel = 5124, kC = 5056, kVacuumKLabel = 5125,
                     kVacuumK = 5058, kFormula = 5071;
}  // namespace input_ids

// How a channel is listed: its number as "%04d".
std::string ChannelText(int number);

class InputPage final : public cfg::TableLogic<InputPage> {
public:
    InputPage(const ImageView& image, const cfg::TextTable& texts);

    // The rows of a model's page: without the vacuum controls where the model
    // has none, with the model's count of k's decimals.
    static std::vector<cfg::Control<InputPage>> RowsOf(const InputVariant& variant);

    cfg::Outcome CheckItem(int id, int item, bool checked) override;

    int CurrentChannel() const { return steps_.Shown(ChannelCount()); }
    int ChannelCount() const { return image_.HeldCount(row_); }
    bool Editing() const { return ChannelCount() > 0 && !steps_.Copying(); }
    bool Copying() const { return steps_.Copying(); }
    int Kind() const { return image_.Entry(CurrentChannel()).kind.get(); }
    // The current channel's block; its vacuum fields only where the model has them.
    const InputChannelBlock& Block() const;
    const InputVariant& Variant() const { return image_.model().input; }

    // The rules.
    void ApplyFirstSignal();
    void ApplySignalPresets();
    cfg::Outcome SetDecimals(int decimals);
    cfg::Outcome SetVacuumAlgorithm(int algorithm);
    void NegateOtherEnd(int end);

    // The channel fragment: a copy goes to channels of the shown one's kind.
    cfg::ChannelStep& Steps() { return steps_; }
    const cfg::ChannelStep& Steps() const { return steps_; }
    std::vector<int> CopyCandidates() const;
    void CopyTo(const std::vector<int>& channels);

protected:
    std::span<std::uint8_t> Record(int record) const override;
    void Changed(int record) override;
    void Show(cfg::PageView& view) const override;

private:
    InputChannelBlock& MutableBlock();

    ImageView image_;
    const BlockSlots& row_;
    cfg::ChannelStep steps_;
};

}  // namespace k04
