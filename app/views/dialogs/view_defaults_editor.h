#pragma once
// What the display-defaults dialog does to its copy of the default display
// settings, without a window: every change writes the copy at once, the
// selected auxiliary line and scale choose which entry the shared controls
// edit, and OK checks the single values before anything is saved.
#include <array>
#include <cstdint>
#include <string_view>

#include "view_def/view_def.h"

namespace views::dialogs {

// Main scale types (combo "类型").
inline constexpr int kScalePercent = 0;
inline constexpr int kScaleValue = 1;
inline constexpr int kScaleVacuum = 2;

// The controls that OK takes as they stand.
struct ViewDefaultsFields {
    int32_t xGridsTime = 80;
    int32_t clrBK = 0;
    int32_t clrGrid = 0;
    bool displayGrid = true;
    int32_t barRows = 2;
    int32_t barColumns = 6;
    std::array<int32_t, kViewChannelColourCount> channelColours{};
    int32_t lineColour = 0;  // the colour button of the selected line
    int32_t mainTickCount = 10;
    int32_t auxTickCount = 10;
};

// Why OK refused; the dialog names the field and stays open.
enum class ViewDefaultsError { None, TimeGrid, BarRows, BarColumns, MainTicks, AuxTicks };

class ViewDefaultsEditor {
public:
    explicit ViewDefaultsEditor(const _tagViewDef& def);

    const _tagViewDef& Def() const { return def_; }
    int SelectedLine() const { return line_; }
    int SelectedScale() const { return scale_; }
    const _tagViewAuxLine& Line() const { return def_.AuxLine[line_]; }
    const _tagViewAuxScale& Scale() const { return def_.AuxScale[scale_]; }
    const _tagViewAuxGrid& ScaleGrid() const { return def_.AuxGride[scale_]; }
    bool IsVacuum() const { return def_.MainScaleType == kScaleVacuum; }

    void SetMainScaleType(int type);
    // The texts of the range edits as the user left them.
    void LeaveMainLow(std::string_view text);
    void LeaveMainHigh(std::string_view text);
    void SetMainTickMode(int mode);
    void SetMainTickCount(int count);

    // Keeps the colour shown on the button with the line selected so far.
    void SelectLine(int index, int32_t shownColour);
    void SetLineShown(bool shown);
    void SetLineStyle(int style);
    void LeaveLineValue(std::string_view text);

    void SelectScale(int index);
    void SetScaleEnabled(bool enabled);
    void SetScaleChannel(int channel);
    void SetScalePosition(int position);
    void LeaveScaleLow(std::string_view text);
    void LeaveScaleHigh(std::string_view text);
    void SetScaleTickMode(int mode);
    void SetScaleTickCount(int count);

    // The program's defaults for everything the dialog shows (all eight channel
    // colours included); the circle settings, which it does not show, stay.
    void RestoreDefaults();

    // OK: checks the fields and, when they hold, takes them into the copy. A
    // refused OK leaves the copy as it was.
    ViewDefaultsError Accept(const ViewDefaultsFields& fields);

private:
    // Value and decimals of a value edit: an exponent in vacuum mode, else
    // the typed number moved 0.00001 away from zero.
    void ReadScaleText(std::string_view text, double* value, int32_t* decimals) const;

    _tagViewDef def_;
    int line_ = 0;
    int scale_ = 0;
};

// A typed number as it is stored: moved 0.00001 away from zero, so that a value
// shown again with its decimals reads as typed.
double BiasedValue(double value);

}  // namespace views::dialogs
