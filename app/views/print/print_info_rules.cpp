/*
 * Turns note settings and saved texts into rows to edit, and edited rows back into the fixed-size
 * record. Switched-off notes get no row, so each row carries its note's index, which PrintInfoOf
 * uses to put the text back.
 */
#include "views/print/print_info_rules.h"

#include <algorithm>

#include "platform/codepage.h"
#include "views/print/print_page.h"

namespace views::print {

bool AsksForPrintInfo(const int (&bBottom)[kPrintNoteCount]) {
    return std::any_of(std::begin(bBottom), std::end(bBottom), [](int f) { return f != 0; });
}

std::vector<PrintInfoRow> PrintInfoRows(const int (&bBottom)[kPrintNoteCount],
                                        const char (&labels)[kPrintNoteCount][kPrintTextSize],
                                        const _tagPrintInfo& stored) {
    std::vector<PrintInfoRow> rows;
    for (int i = 0; i < kPrintNoteCount; ++i) {
        if (bBottom[i]) rows.push_back({i, FieldText(labels[i]), FieldText(stored.Info[i])});
    }
    return rows;
}

_tagPrintInfo PrintInfoOf(const std::vector<PrintInfoRow>& rows) {
    _tagPrintInfo info{};
    for (const PrintInfoRow& row : rows) {
        // The index addresses the array directly, so a row outside it is skipped.
        if (row.note >= 0 && row.note < kPrintNoteCount)
            platform::WriteGbkField(row.text, info.Info[row.note], kPrintTextSize);
    }
    return info;
}

}  // namespace views::print
