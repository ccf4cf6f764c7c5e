#pragma once
// A page as a table: one row per control, giving its number, kind, texts and
// place, the field it edits and the rules that decide what it shows and takes.
// Rules are functions of the page, so a table stays a constexpr array and the
// code a page adds is only what no row can say.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field.h"
#include "page_view.h"

namespace cfg {

// EditCombo: a text with a list to pick it from; a pick or leaving the text
// hands the text to the logic as an edit. ColourCombo: a combo box whose items
// are drawn as swatches of the view's colours.
enum class ControlKind { Label, Edit, NumEdit, Combo, EditCombo, Check, Button, CheckList, ColourCombo };

// Where and how a control is built: what the Qt page needs of a row.
struct ControlSpec {
    int id;  // the control's number (its object name); labels without a number use 0
    ControlKind kind;
    int textId;   // the control's own text (labels, buttons, check boxes, a list's column heading); 0 none
    int labelId;  // a label placed to its left; 0 none
    int row;
    int column;  // the label takes `column`, the control `column` + 1
    int width;   // CheckList: the width of its text column
};

inline constexpr int kNoRecord = -1;

template <class Page>
struct Control {
    int id = 0;
    ControlKind kind = ControlKind::Label;
    int text = 0;
    int label = 0;
    int row = 0;
    int column = 0;
    int width = 0;
    Field field{};
    // The rules; null where the row has none (enabled and visible, the field's
    // own decimals, range and list).
    bool (*enabled)(const Page&) = nullptr;
    bool (*visible)(const Page&) = nullptr;
    int (*decimals)(const Page&) = nullptr;
    Range (*range)(const Page&) = nullptr;
    bool (*exponent)(const Page&) = nullptr;  // shown and entered as "1.0E" and an exponent
    Options (*options)(const Page&) = nullptr;
    std::string (*check)(const Page&, double value) = nullptr;  // a message refuses the value
    // A message refuses the text as typed, before the row reads it.
    std::string (*checkText)(const Page&, std::string_view text) = nullptr;
    // A number past the row's limits is stored as the limit rather than
    // refused: what the stored integer an entry gives is held to (itself
    // where the row takes it). A loaded value it would hold is marked.
    std::int64_t (*hold)(const Page&, std::int64_t stored) = nullptr;
    // What the row does beyond its field: a button, a selection or a text
    // that is a rule of its own (instead of storing the index or the text),
    // and a rule that follows a stored entry in the same edit.
    Outcome (*press)(Page&) = nullptr;
    Outcome (*select)(Page&, int index) = nullptr;
    Outcome (*edit)(Page&, std::string_view text) = nullptr;
    void (*stored)(Page&) = nullptr;
    // A selector of places: its items choose where the page's record of this
    // number lies (a channel, an output, a group), and choosing one changes
    // nothing in the image. kNoRecord: the row chooses no place.
    int choosesPlaceOf = kNoRecord;
};

// A hold of fixed limits, in stored integers.
template <class Page, std::int64_t Lowest, std::int64_t Highest>
std::int64_t HeldTo(const Page&, std::int64_t stored) {
    return stored < Lowest ? Lowest : stored > Highest ? Highest : stored;
}

// The controls to build, in table order.
template <class Page>
std::vector<ControlSpec> LayoutOf(std::span<const Control<Page>> rows) {
    std::vector<ControlSpec> specs;
    for (const Control<Page>& c : rows) specs.push_back({c.id, c.kind, c.text, c.label, c.row, c.column, c.width});
    return specs;
}

}  // namespace cfg
