/*
 * Collects the accumulated totals of a data set and formats them for the list and the clipboard.
 * CumulativeRows stores each total with its value state, and both text functions go through
 * TotalText, so they treat a missing total alike and differ only in decimals.
 */
#include "views/model/cumulative_rows.h"

#include <cstdio>

#include "acquisition/data_manager.h"
#include "platform/codepage.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"

namespace views {
namespace {

std::string Fixed(double value, int decimals) {
    // Room for the largest double, 309 digits before the point, with the two or three decimals
    // used here.
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

std::vector<CumulativeRow> CumulativeRows(const acquisition::CDataManager& data) {
    std::vector<CumulativeRow> rows;
    const _tagDevConfig* config = data.Config();
    if (!config) return rows;
    for (int j = 0; j < CumulativeCount(*config); ++j) {
        // Accum and Chnl share the index j: a total belongs to the channel of the same number.
        if (!config->Accum[j].Enabled || config->Chnl[j].State != kChannelShown) continue;
        CumulativeRow row;
        row.channel = j;
        row.name = ChannelNameText(data, config->Accum[j].Name);
        double fraction = 0;
        row.state = data.GetNormalizedValue(1, &row.total, &fraction, j, 0);
        rows.push_back(row);
    }
    return rows;
}

std::string TotalText(const acquisition::CDataManager& data, int channel, int state, double total, int decimals) {
    return state == kValueValid ? Fixed(total, decimals) : data.FormatValue(channel, state, total);
}

std::string CumulativeListText(const acquisition::CDataManager& data, const CumulativeRow& row) {
    return TotalText(data, row.channel, row.state, row.total, 3);
}

std::string CumulativeCopyText(const acquisition::CDataManager& data, const std::vector<CumulativeRow>& rows) {
    std::string text =
        ViewText(kTextSequence) + "\t" + ViewText(kTextChannel) + "\t" + ViewText(kTextAccumulated) + "\r\n";
    for (const CumulativeRow& row : rows) {
        text += std::to_string(row.channel + 1) + "\t" + row.name + "\t" +
                TotalText(data, row.channel, row.state, row.total, 2) + "\r\n";
    }
    // The text is assembled in UTF-8 and converted once, as a whole.
    return platform::Utf8ToGbk(text);
}

}  // namespace views
