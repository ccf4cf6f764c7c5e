/*
 * Converts between the settings records, with their int flags and fixed GBK text fields, and the
 * styles that the pages edit. ReadCommon and WriteCommon handle the title, header items and notes
 * for both record types; the curve functions add the legend and margins. Margins are limited in
 * both directions, so neither side passes on an index outside the list.
 */
#include "views/print/print_style_rules.h"

#include <algorithm>

#include "platform/codepage.h"
#include "views/print/print_page.h"
#include "views/print/print_texts.h"

namespace views::print {
namespace {

// bTop and bBottom carry no length: they must hold at least Items and kPrintNoteCount ints. Any
// flag other than 0 counts as on.
template <int Items>
void ReadCommon(PrintStyle<Items>& style, int bTitle, const int* bTop, const int* bBottom,
                const char (&title)[kPrintTextSize], const char (&notes)[kPrintNoteCount][kPrintTextSize],
                int defaultTitle) {
    style.title = bTitle != 0;
    for (int i = 0; i < Items; ++i) style.items[i] = bTop[i] != 0;
    for (int i = 0; i < kPrintNoteCount; ++i) {
        style.notes[i] = bBottom[i] != 0;
        style.noteLabels[i] = FieldText(notes[i]);
    }
    style.titleText = FieldText(title);
    // The default goes into the style, so saving it afterwards stores that title in a field that
    // was empty.
    if (style.titleText.empty()) style.titleText = PrintText(defaultTitle);
}

template <int Items>
void WriteCommon(const PrintStyle<Items>& style, int& bTitle, int* bTop, int* bBottom, char (&title)[kPrintTextSize],
                 char (&notes)[kPrintNoteCount][kPrintTextSize]) {
    bTitle = style.title ? 1 : 0;
    for (int i = 0; i < Items; ++i) bTop[i] = style.items[i] ? 1 : 0;
    for (int i = 0; i < kPrintNoteCount; ++i) {
        bBottom[i] = style.notes[i] ? 1 : 0;
        platform::WriteGbkField(style.noteLabels[i], notes[i], kPrintTextSize);
    }
    platform::WriteGbkField(style.titleText, title, kPrintTextSize);
}

// Stored values are list indexes, not centimetres: 2 means 3 cm, 7 becomes 2 and -1 becomes 0.
int MarginIndex(int stored) { return std::clamp(stored, 0, kMarginChoices - 1); }

}  // namespace

CurvePrintStyle CurveStyleOf(const _tagCurvePrintInfoSet& set) {
    CurvePrintStyle style;
    ReadCommon(style, set.bTitle, set.bTop, set.bBottom, set.Title, set.Note, kTextCurveTitle);
    style.legend = set.bChnl != 0;
    style.leftMargin = MarginIndex(set.LeftMargin);
    style.topMargin = MarginIndex(set.TopMargin);
    return style;
}

_tagCurvePrintInfoSet CurveSettingsOf(const CurvePrintStyle& style) {
    // Starts from zeros, so whatever the style does not cover is stored as 0.
    _tagCurvePrintInfoSet set{};
    WriteCommon(style, set.bTitle, set.bTop, set.bBottom, set.Title, set.Note);
    set.bChnl = style.legend ? 1 : 0;
    set.LeftMargin = MarginIndex(style.leftMargin);
    set.TopMargin = MarginIndex(style.topMargin);
    return set;
}

CirclePrintStyle CircleStyleOf(const _tagCirclePrintInfoSet& set) {
    CirclePrintStyle style;
    ReadCommon(style, set.bTitle, set.bTop, set.bBottom, set.Title, set.Note, kTextCircleTitle);
    return style;
}

_tagCirclePrintInfoSet CircleSettingsOf(const CirclePrintStyle& style) {
    _tagCirclePrintInfoSet set{};
    WriteCommon(style, set.bTitle, set.bTop, set.bBottom, set.Title, set.Note);
    return set;
}

}  // namespace views::print
