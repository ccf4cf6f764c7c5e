/*
 * Lays out the input and record pages as constant tables of controls, and builds each page by
 * handing its table, the texts and a fresh logic object to the same bound page class. The tables
 * hold placement and text ids, while values, enabling and the handling of edits belong to the
 * logic. The control number is the link between the two, so a number changed on one side must
 * change on the other. Both pages work directly on the caller's image and need LoadPage() before
 * they show its values.
 */
#include "k04t77x_pages.h"

#include <memory>

#include "bound_page.h"
#include "input_page_logic.h"
#include "page_form.h"
#include "record_page_logic.h"
#include "text_ids.h"

namespace k04t77x {
namespace {

using cfg::ControlKind;
using cfg::ControlSpec;

namespace in = input_ids;
namespace rec = record_ids;

// Template 5005: {id, kind, own text, label, row, column}.
constexpr ControlSpec kInputControls[] = {
    {in::kChannel, ControlKind::Combo, 0, in::kChannel, 0, 0},
    {in::kLast, ControlKind::Button, in::kLast, 0, 0, 2},
    {in::kNext, ControlKind::Button, in::kNext, 0, 0, 3},
    {in::kTag, ControlKind::Edit, 0, in::kTag, 1, 0},
    {in::kCopy, ControlKind::Button, in::kCopy, 0, 1, 2},
    {in::kType, ControlKind::Combo, 0, in::kType, 2, 0},
    {in::kSignal, ControlKind::Combo, 0, in::kSignal, 2, 2},
    {in::kUnit, ControlKind::Edit, 0, in::kUnit, 3, 0},
    {in::kDecimals, ControlKind::Combo, 0, in::kDecimals, 3, 2},
    {in::kSignalLow, ControlKind::NumEdit, 0, in::kSignalLow, 4, 0},
    {in::kSignalHigh, ControlKind::NumEdit, 0, 0, 4, 3},
    {in::kScaleLow, ControlKind::NumEdit, 0, in::kScaleLow, 5, 0},
    {in::kScaleHigh, ControlKind::NumEdit, 0, 0, 5, 3},
    {in::kK, ControlKind::NumEdit, 0, in::kK, 6, 0},
    {in::kB, ControlKind::NumEdit, 0, 0, 6, 3},
    {in::kBurnout, ControlKind::Combo, 0, in::kBurnout, 7, 0},
    {in::kSqrt, ControlKind::Check, text::kSqrtBox, in::kSqrt, 7, 2},
    {in::kFilter, ControlKind::NumEdit, 0, in::kFilter, 8, 0},
    {0, ControlKind::Label, text::kFilterUnit, 0, 8, 2},
    {in::kCut, ControlKind::NumEdit, 0, in::kCut, 9, 0},
    {0, ControlKind::Label, text::kCutUnit, 0, 9, 2},
    {in::kVacuum, ControlKind::Combo, 0, in::kVacuum, 10, 0},
    {in::kCLabel, ControlKind::Label, in::kCLabel, 0, 11, 0},
    {in::kC, ControlKind::NumEdit, 0, 0, 11, 1},
    {in::kVacuumKLabel, ControlKind::Label, in::kVacuumKLabel, 0, 11, 2},
    {in::kVacuumK, ControlKind::NumEdit, 0, 0, 11, 3},
    {in::kFormula, ControlKind::Label, in::kFormula, 0, 12, 0},
    {in::kCopyList, ControlKind::CheckList, 0, 0, 13, 0},
    {in::kSelectAll, ControlKind::Button, in::kSelectAll, 0, 14, 0},
    {in::kReverse, ControlKind::Button, in::kReverse, 0, 14, 1},
    {in::kCopyOk, ControlKind::Button, in::kCopyOk, 0, 14, 2},
    {in::kCopyCancel, ControlKind::Button, in::kCopyCancel, 0, 14, 3},
};

// Moves a record control's number into the record page's own range of text ids: data type 5123
// takes its label from text 25123. Using the bare number would fetch an input page text wherever
// the templates share a number.
constexpr int L(int id) { return text::kRecordLabel + id; }

// Places preset text k, 0 to 9, two to a row beneath the name. For k = 3 this gives control 5135
// with label 25135, row 6 + 3 / 2 = 7 and column 2 * (3 % 2) = 2; k = 9 ends in row 10.
constexpr ControlSpec Content(int k) {
    return {rec::kContent1 + k, ControlKind::Edit, 0, L(rec::kContent1 + k), 6 + k / 2, 2 * (k % 2)};
}

// Template 5023.
constexpr ControlSpec kRecordControls[] = {
    {rec::kDataType, ControlKind::Combo, 0, L(rec::kDataType), 0, 0},
    {rec::kInterval, ControlKind::Combo, 0, L(rec::kInterval), 0, 2},
    {rec::kDirectory, ControlKind::Edit, 0, L(rec::kDirectory), 1, 0},
    {rec::kBackup, ControlKind::Combo, 0, L(rec::kBackup), 1, 2},
    {rec::kOverwrite, ControlKind::Combo, 0, L(rec::kOverwrite), 2, 0},
    // The trigger is kept in the block but never shown: no label either.
    {rec::kTrigger, ControlKind::Combo, 0, 0, 2, 3},
    {rec::kMark, ControlKind::Combo, 0, L(rec::kMark), 3, 0},
    {rec::kEnable, ControlKind::Combo, 0, L(rec::kEnable), 3, 2},
    {rec::kName, ControlKind::Edit, 0, L(rec::kName), 4, 0},
    Content(0),
    Content(1),
    Content(2),
    Content(3),
    Content(4),
    Content(5),
    Content(6),
    Content(7),
    Content(8),
    Content(9),
};

}  // namespace

CCfgDlg* CreateInputPage(QWidget* parent, K04T77xImage& image, const cfg::TextTable& texts) {
    // The page takes ownership of its logic through the unique_ptr, whereas the image and texts
    // are passed on by reference. The page itself is returned as a raw pointer and, as a child
    // widget, is also deleted with its parent.
    return new cfg::CBoundPage(parent, kInputControls, texts, PageForm(texts.language),
                               std::make_unique<InputPageLogic>(image, texts));
}

// The logic gets no texts here because the record page's option lists are fixed and do not depend
// on the language; the labels still come from the table.
CCfgDlg* CreateRecordPage(QWidget* parent, K04T77xImage& image, const cfg::TextTable& texts) {
    return new cfg::CBoundPage(parent, kRecordControls, texts, PageForm(texts.language),
                               std::make_unique<RecordPageLogic>(image));
}

}  // namespace k04t77x
