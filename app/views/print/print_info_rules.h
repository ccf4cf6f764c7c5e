#pragma once
// The header texts asked for before a printout: one row for each note the
// print settings switch on, captioned with the note's label and holding the
// text entered last time.
#include <string>
#include <vector>

#include "settings/print_settings.h"

namespace views::print {

struct PrintInfoRow {
    int note = 0;  // 0 .. 11
    std::string caption;
    std::string text;
};

// Whether any note is on, so that the texts are asked for at all.
bool AsksForPrintInfo(const int (&bBottom)[kPrintNoteCount]);

std::vector<PrintInfoRow> PrintInfoRows(const int (&bBottom)[kPrintNoteCount],
                                        const char (&labels)[kPrintNoteCount][kPrintTextSize],
                                        const _tagPrintInfo& stored);

// The texts to store: the rows' texts at their notes, every other one empty,
// each cut at a whole character to its field.
_tagPrintInfo PrintInfoOf(const std::vector<PrintInfoRow>& rows);

}  // namespace views::print
