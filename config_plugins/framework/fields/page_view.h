#pragma once
// What a page shows, computed by its logic from the image, and the interface
// through which a Qt page (or a test) hands the user's actions to that logic.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cfg {

// The state of one control, keyed by its control id in a PageView.
struct ControlView {
    std::string text;                    // edits: the text shown
    std::vector<std::string> items;      // combo boxes and lists: the items
    std::vector<bool> checks;            // lists with check boxes: one per item
    std::vector<std::uint32_t> colours;  // colour boxes: each item's colour, 0xRRGGBB
    int selection = -1;                  // combo boxes: the item shown (-1 none); check boxes: 0/1
    bool enabled = true;
    bool visible = true;
    // Not empty when the stored value is one the control would not take (an
    // instrument's value outside the field's range, a code no item stands
    // for, a text the field could not hold): why, for the user. The value is
    // shown and kept as it is until the user changes it.
    std::string outOfRange;
};

using PageView = std::map<int, ControlView>;

// Whether the control shows its value out of range: a hidden or disabled one
// takes no entry, so what it holds does not count.
inline bool ShowsOutOfRange(const ControlView& control) {
    return control.visible && control.enabled && !control.outOfRange.empty();
}

// The result of one action. A message is shown to the user (the image is then
// unchanged by the action); the page always shows the new view afterwards.
struct Outcome {
    std::string message;
};

class IPageLogic {
public:
    virtual ~IPageLogic() = default;
    virtual PageView View() const = 0;
    // An edit lost the focus with this text.
    virtual Outcome Edit(int id, std::string_view text) = 0;
    // A combo box selection, or a check box state (0/1).
    virtual Outcome Select(int id, int index) = 0;
    // A button was pressed.
    virtual Outcome Press(int id) = 0;
    // An item of a list with check boxes was checked or unchecked.
    virtual Outcome CheckItem(int id, int item, bool checked) {
        (void)id, (void)item, (void)checked;
        return {};
    }
    // The text of an edit changed while typing; true when the page is to be
    // shown again from the image (the typed text rejected).
    virtual bool TextChanged(int id, std::string_view text) {
        (void)id, (void)text;
        return false;
    }
    // The values out of range (see ControlView) the page holds, in every
    // place it can show, the first `most` of them, each named for the user;
    // none when it holds none.
    virtual std::vector<std::string> OutOfRangeFields(std::size_t most) = 0;
};

// The logic of a modal dialog opened from a page: it works on a private copy.
class IDialogLogic : public IPageLogic {
public:
    // OK: writes the private copy back into the image; a message keeps the
    // dialog open and writes nothing.
    virtual Outcome Accept() = 0;
};

}  // namespace cfg
