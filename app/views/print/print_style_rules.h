#pragma once
// What the two print-style pages edit, as display texts and switches, and
// how it goes to and from the settings records: an empty title opens as the
// default title, and texts are stored in their 64-byte fields cut at a whole
// character.
#include <array>
#include <string>

#include "settings/print_settings.h"

namespace views::print {

inline constexpr int kCurveHeaderItems = 5;   // device, start, end, interval, print time
inline constexpr int kCircleHeaderItems = 7;  // print time, device, channels, interval, start, end, count
inline constexpr int kMarginChoices = 3;      // 1, 2 or 3 cm

template <int Items>
struct PrintStyle {
    bool title = false;
    std::array<bool, Items> items{};
    std::array<bool, kPrintNoteCount> notes{};
    std::string titleText;
    std::array<std::string, kPrintNoteCount> noteLabels;
};

struct CurvePrintStyle : PrintStyle<kCurveHeaderItems> {
    bool legend = false;
    int leftMargin = 0;  // index of 1, 2, 3 cm
    int topMargin = 0;
};
using CirclePrintStyle = PrintStyle<kCircleHeaderItems>;

CurvePrintStyle CurveStyleOf(const _tagCurvePrintInfoSet& set);
_tagCurvePrintInfoSet CurveSettingsOf(const CurvePrintStyle& style);

CirclePrintStyle CircleStyleOf(const _tagCirclePrintInfoSet& set);
_tagCirclePrintInfoSet CircleSettingsOf(const CirclePrintStyle& style);

}  // namespace views::print
