#pragma once
// The math page without widgets: one math channel of the image at a time, its
// controls a table (math_page.cpp) laid out by LayoutOf; its setup buttons
// hand a dialog's logic to whoever shows dialogs.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image_view.h"
#include "math_layout.h"
#include "table_logic.h"
#include "text_table.h"

namespace k04::math {

// A dialog to show modally: its caption, its controls and its logic.
struct MathDialog {
    std::string caption;
    std::vector<cfg::ControlSpec> controls;
    std::unique_ptr<cfg::IDialogLogic> logic;
};
using DialogRunner = std::function<void(MathDialog&)>;

// Where the table puts its controls: the head on the rows above kGroupRow; on
// kGroupRow the groups' titles; below them three places side by side, from the
// columns of kPlaces on, each holding the groups that replace one another.
inline constexpr int kGroupRow = 3;
inline constexpr int kPlaces[] = {0, 4, 8};

// The tables of the section dialog.
enum class SectionKind { kC = 0, kE = 1, kPressureK = 2, kFrequencyK = 3 };

class MathPage final : public cfg::TableLogic<MathPage> {
public:
    MathPage(const ImageView& image, const cfg::TextTable& texts);

    static std::vector<cfg::Control<MathPage>> RowsOf();

    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    cfg::PageView View() const override;
    cfg::Outcome Edit(int id, std::string_view text) override;
    cfg::Outcome Select(int id, int index) override;
    cfg::Outcome Press(int id) override;

    int CurrentSlot() const { return current_; }
    int SlotCount() const { return image_.HeldCount(row_); }
    bool Held() const { return SlotCount() > 0; }
    std::span<const std::uint8_t> Block() const { return Record(0); }
    std::span<std::uint8_t> MutableBlock();
    Layout CurrentLayout() const;
    // Whether a control takes input now: shown and enabled.
    bool Takes(int id) const;
    // The image's input channels, as the channel lists offer them.
    cfg::Options InputChannels() const;

    cfg::Outcome SelectSlot(int index);
    cfg::Outcome Step(int by);
    cfg::Outcome OpenSection(SectionKind kind);
    cfg::Outcome OpenGas();
    cfg::Outcome OpenOil();

protected:
    std::span<std::uint8_t> Record(int record) const override;
    void Changed(int record) override;
    void Show(cfg::PageView& view) const override;

private:
    // Marks the slot, then shows the dialog: a cancelled dialog leaves the
    // slot marked.
    cfg::Outcome Run(MathDialog dialog);

    ImageView image_;
    const BlockSlots& row_;
    int current_ = 0;
    DialogRunner runner_;
};

}  // namespace k04::math
