/*
 * Applies edits to one settings structure held by value. Setters store a flag, a choice or a
 * parsed text directly, and the indexes line_ and scale_ route the shared edits to the selected
 * array entry. Both indexes start at 0 and change only after a range check, so the array accesses
 * need none of their own. Accept comes last and writes only after its checks have passed.
 */
#include "views/dialogs/view_defaults_editor.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "numedit/num_text.h"

namespace views::dialogs {
namespace {

constexpr int kMaxTextDecimals = 3;

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

// 2.5 becomes 2.50001 and -2.5 becomes -2.50001; zero counts as positive and becomes 0.00001.
double BiasedValue(double value) { return value < 0 ? value - 0.00001 : value + 0.00001; }

ViewDefaultsEditor::ViewDefaultsEditor(const _tagViewDef& def) : def_(def) {}

// The mode is read at the moment of the call, so a later change of scale type does not convert
// values already stored. Null for decimals means that this text must not set them.
void ViewDefaultsEditor::ReadScaleText(std::string_view text, double* value, int32_t* decimals) const {
    if (IsVacuum()) {
        *value = numedit::GetExponent(text);
        if (decimals) *decimals = numedit::GetExponentDecimals(text);
        return;
    }
    *value = BiasedValue(numedit::GetValue(text));
    if (decimals) *decimals = std::min(numedit::GetDecimals(text), kMaxTextDecimals);
}

// A type outside 0 to 2 is ignored, such as the -1 a combo box gives when nothing is selected.
void ViewDefaultsEditor::SetMainScaleType(int type) {
    if (InRange(type, kScalePercent, kScaleVacuum)) def_.MainScaleType = type;
}

// The low end alone sets the decimals of the main scale: after 0.5 and 100.25 it shows one
// decimal, not two.
void ViewDefaultsEditor::LeaveMainLow(std::string_view text) {
    ReadScaleText(text, &def_.MainScaleLo, &def_.MainScaleDot);
}

void ViewDefaultsEditor::LeaveMainHigh(std::string_view text) { ReadScaleText(text, &def_.MainScaleHi, nullptr); }

void ViewDefaultsEditor::SetMainTickMode(int mode) { def_.MainGridType = mode == 1 ? 1 : 0; }

void ViewDefaultsEditor::SetMainTickCount(int count) { def_.MainGridNum = count; }

void ViewDefaultsEditor::SelectLine(int index, int32_t shownColour) {
    if (!InRange(index, 0, kViewAuxLineCount - 1)) return;
    // Must come before line_ moves, else the colour would land on the newly selected line.
    def_.AuxLine[line_].Clr = shownColour;
    line_ = index;
}

void ViewDefaultsEditor::SetLineShown(bool shown) { def_.AuxLine[line_].Enable = shown ? 1 : 0; }

void ViewDefaultsEditor::SetLineStyle(int style) {
    if (InRange(style, 0, 4)) def_.AuxLine[line_].Type = style;
}

// Line values follow the main scale, so its vacuum mode applies to them too.
void ViewDefaultsEditor::LeaveLineValue(std::string_view text) {
    _tagViewAuxLine& line = def_.AuxLine[line_];
    ReadScaleText(text, &line.Val, &line.Dot);
}

void ViewDefaultsEditor::SelectScale(int index) {
    if (InRange(index, 0, kViewAuxScaleCount - 1)) scale_ = index;
}

void ViewDefaultsEditor::SetScaleEnabled(bool enabled) { def_.AuxScale[scale_].Enable = enabled ? 1 : 0; }

void ViewDefaultsEditor::SetScaleChannel(int channel) {
    if (InRange(channel, 0, kViewCircleChannelCount - 1)) def_.AuxScale[scale_].Type = channel;
}

void ViewDefaultsEditor::SetScalePosition(int position) { def_.AuxScale[scale_].Pos = position == 1 ? 1 : 0; }

void ViewDefaultsEditor::LeaveScaleLow(std::string_view text) {
    _tagViewAuxScale& scale = def_.AuxScale[scale_];
    scale.Lo = BiasedValue(numedit::GetValue(text));
    scale.Dot = std::min(numedit::GetDecimals(text), kMaxTextDecimals);
}

void ViewDefaultsEditor::LeaveScaleHigh(std::string_view text) { def_.AuxScale[scale_].Hi = numedit::GetValue(text); }

// AuxGride runs parallel to AuxScale, so scale_ selects the matching entry in both.
void ViewDefaultsEditor::SetScaleTickMode(int mode) { def_.AuxGride[scale_].Type = mode == 1 ? 1 : 0; }

void ViewDefaultsEditor::SetScaleTickCount(int count) { def_.AuxGride[scale_].Num = count; }

void ViewDefaultsEditor::RestoreDefaults() {
    _tagViewDef defaults = DefaultViewDef();
    // Everything from this field to the end of the structure is carried over from the current
    // copy. The circle settings must therefore stay last: another setting placed behind them would
    // escape the reset.
    constexpr size_t kCircleStart = offsetof(_tagViewDef, CircleGraphCircleType);
    std::memcpy(reinterpret_cast<char*>(&defaults) + kCircleStart, reinterpret_cast<const char*>(&def_) + kCircleStart,
                sizeof(_tagViewDef) - kCircleStart);
    def_ = defaults;
}

ViewDefaultsError ViewDefaultsEditor::Accept(const ViewDefaultsFields& fields) {
    // A time grid of no records would divide the curve's time axis by zero.
    if (fields.xGridsTime < 1) return ViewDefaultsError::TimeGrid;
    if (!InRange(fields.barRows, 1, 6)) return ViewDefaultsError::BarRows;
    if (!InRange(fields.barColumns, 1, 12)) return ViewDefaultsError::BarColumns;
    // Tick counts matter only in mode 1. In mode 0 a count of 0 refuses nothing, and the stored
    // count stays.
    if (def_.MainGridType == 1 && !InRange(fields.mainTickCount, 1, 3000)) return ViewDefaultsError::MainTicks;
    if (def_.AuxGride[scale_].Type == 1 && !InRange(fields.auxTickCount, 1, 3000)) return ViewDefaultsError::AuxTicks;
    // Nothing below can fail, which is what keeps a refused copy unchanged.
    if (def_.MainGridType == 1) def_.MainGridNum = fields.mainTickCount;
    if (def_.AuxGride[scale_].Type == 1) def_.AuxGride[scale_].Num = fields.auxTickCount;
    def_.XGridsTime = fields.xGridsTime;
    def_.ClrBK = fields.clrBK;
    def_.ClrGrid = fields.clrGrid;
    def_.DisplayGrid = fields.displayGrid ? 1 : 0;
    def_.DisplayBarNumH = fields.barRows;
    def_.DisplayBarNumV = fields.barColumns;
    std::copy(fields.channelColours.begin(), fields.channelColours.end(), def_.clrChnl);
    // SelectLine stores a colour only on leaving a line, so that of the current line is still to
    // be taken.
    def_.AuxLine[line_].Clr = fields.lineColour;
    return ViewDefaultsError::None;
}

}  // namespace views::dialogs
