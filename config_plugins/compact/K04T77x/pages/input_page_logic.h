#pragma once
// The K04T77x input page without widgets: one input channel of the image at a
// time. Every handler writes the current channel's block and marks it changed
// when its bytes changed; View() shows the image as it stands and never writes.
#include <vector>

#include "field.h"
#include "k04t77x_image.h"
#include "page_view.h"
#include "text_table.h"

namespace k04t77x {

namespace input_ids {
inline constexpr int kChannel = 5032, kLast = 5055, kNext = 5054, kTag = 5063, kCopy = 5057, kCopyList = 5066,
                     kSelectAll = 5067, kReverse = 5068, kCopyOk = 5069, kCopyCancel = 5070, kType = 5060,
                     kSignal = 5061, kUnit = 5064, kDecimals = 5004, kSignalLow = 5045, kSignalHigh = 5046,
                     kScaleLow = 5047, kScaleHigh = 5048, kK = 5049, kB = 5050, kBurnout = 5062, kSqrt = 5051,
                     kFilter = 5052, kCut = 5053, kVacuum = 5065, kCLabel = 5124, kC = 5056, kVacuumKLabel = 5125,
                     kVacuumK = 5058, kFormula = 5071;
}  // namespace input_ids

class InputPageLogic final : public cfg::IPageLogic {
public:
    InputPageLogic(K04T77xImage& image, const cfg::TextTable& texts);

    cfg::PageView View() const override;
    cfg::Outcome Edit(int id, std::string_view text) override;
    cfg::Outcome Select(int id, int index) override;
    cfg::Outcome Press(int id) override;
    cfg::Outcome CheckItem(int id, int item, bool checked) override;
    bool TextChanged(int id, std::string_view text) override;

    int CurrentChannel() const { return current_; }

private:
    int ChannelCount() const;
    InputChannelBlock& Block() const { return image_.inputs[current_]; }
    std::span<std::uint8_t> Bytes() const;
    void Mark() const;
    int Decimals() const;  // the block's decimals, limited for use as a power of ten
    bool IsDi() const;

    cfg::Outcome SetChannelType(int index);
    cfg::Outcome SetSignal(int index);
    cfg::Outcome SetDecimals(int decimals);
    cfg::Outcome SetSignalEnd(int id, std::string_view text);
    cfg::Outcome SetScaleEnd(int id, std::string_view text);
    cfg::Outcome SetK(std::string_view text);
    cfg::Outcome SetB(std::string_view text);
    cfg::Outcome SetVacuumAlgorithm(int algorithm);
    cfg::Outcome SetVacuumValue(int id, std::string_view text);
    void CopyToChecked();

    K04T77xImage& image_;
    const cfg::TextTable& texts_;
    cfg::FieldBinder binder_;
    int current_ = 0;
    bool copying_ = false;
    std::vector<int> copyChannels_;
    std::vector<bool> copyChecks_;
};

}  // namespace k04t77x
