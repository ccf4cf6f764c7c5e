/*
 * Turns an export request into a checked, fixed plan and supplies the texts that the sheets need.
 * CheckRequest comes first; MakePlan then works out the step, the row count and the visible
 * channels, sending each channel's name through ColumnText and all of them together through
 * UniqueTitles. HeaderNames reads the finished plan, and HeaderTypes must be given the same number
 * of value columns so that names and types line up. The functions keep no state between calls.
 */
#include "tools/export/export_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "acquisition/file_extension.h"
#include "text/name_cleanup.h"
#include "tools/export/export_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/dialogs/time_range.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"

namespace sheet_export {
namespace {

// Raw codes of the invalid values, written where numbers are written.
constexpr const char* kMissingCode = "-32640";   // 0x8080: "-.--" and unreadable values
// The bit pattern read as a signed 16-bit number: 0x8686 is 34438, and 34438 - 65536 = -31098.
constexpr const char* kNoneCode = "-31098";      // 0x8686: "NONE"
constexpr const char* kOverflowCode = "-30327";  // 0x8989: "##.#"

// The whole text must be a number: "12.5x" stops early and fails, as do an empty text and a
// leading blank. from_chars ignores the locale but does accept "nan" and "inf", hence the isfinite
// test.
bool ReadsAsFiniteNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

// Range errors are tested before the step, so a request with several faults reports the range
// first.
int CheckRequest(const _tagDevConfig& config, const ExportRequest& request) {
    using views::dialogs::RangeError;
    switch (views::dialogs::CheckTimeRange(request.start, request.end, config.FirstTime, config.LastTime)) {
        case RangeError::StartAfterEnd: return views::dialogs::kTextStartAfterEnd;
        case RangeError::StartBeforeFirst: return views::dialogs::kTextStartOutOfRange;
        case RangeError::EndAfterLast: return views::dialogs::kTextEndOutOfRange;
        case RangeError::None: break;
    }
    if (request.intervalMultiplier <= 0) return views::dialogs::kTextFilterStep;
    // A step of no seconds would never reach the end.
    if (config.RecordInterval == 0) return kTextNoRecordInterval;
    return 0;
}

ExportPlan MakePlan(const acquisition::CDataManager& data, const ExportRequest& request) {
    ExportPlan plan;
    plan.request = request;
    const _tagDevConfig* config = data.Config();
    // Without a configuration the plan has no rows and no columns.
    if (config == nullptr) return plan;
    // Widened before multiplying, so a large multiplier cannot overflow int.
    plan.step = int64_t{request.intervalMultiplier} * config->RecordInterval;
    // Guards the division against a step of 0, and a reversed range against a wrong count.
    // Example: start 0, end 10, step 3 gives 10 / 3 + 1 = 4 rows, at 0, 3, 6 and 9.
    if (plan.step > 0 && request.end >= request.start) {
        plan.rowCount = static_cast<uint64_t>((request.end - request.start) / plan.step) + 1;
    }
    std::vector<std::string> texts;
    for (int channel = 0; channel < ChannelCount(*config); ++channel) {
        const _tagChnlInfo& record = config->Chnl[channel];
        if (record.State == kChannelHidden || record.State == kChannelNeverListed ||
            record.State == kListOnlyChannelHidden) {
            continue;
        }
        texts.push_back(
            ColumnText(views::ChannelNameText(data, record.Name), views::ChannelNameText(data, record.Unit), channel));
        // The channel number is stored because skipped channels make it differ from the column's
        // position. The title waits until all texts are known; both vectors grow together, so
        // index i matches below.
        plan.columns.push_back({channel, {}});
    }
    const std::vector<std::string> titles = UniqueTitles(texts);
    for (size_t i = 0; i < titles.size(); ++i) plan.columns[i].title = titles[i];
    return plan;
}

// "Temp" with unit "C" gives "Temp(C)". An empty name with a unit still gives "(C)", so the
// numbered fallback serves only when both leave nothing but blanks.
std::string ColumnText(const std::string& name, const std::string& unit, int channel) {
    std::string text = unit.empty() ? name : name + "(" + unit + ")";
    text.erase(0, text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' '));
    if (text.empty()) text = views::ViewText(views::kTextChannel) + " " + std::to_string(channel + 1);
    // Cleaning may make different names equal, so titles must be made unique after this step, not
    // before.
    return app_text::MakeExcelSafeName(text);
}

std::vector<std::string> UniqueTitles(const std::vector<std::string>& texts) {
    std::vector<std::string> titles;
    std::set<std::string> given;
    for (size_t i = 0; i < texts.size(); ++i) {
        std::string title = texts[i];
        if (given.count(title) != 0) {
            // Counts earlier copies among the original texts, not the titles given. "A", "A",
            // "A_1" become "A", "A_1", "A_1_0": the third text is taken, yet has no earlier copy,
            // so its suffix starts at 0.
            auto copies = std::count(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(i), texts[i]);
            // The counted suffix may be taken as well: for "A_1", "A", "A" the last one tries
            // "A_1" and ends as "A_2".
            do {
                title = texts[i] + "_" + std::to_string(copies++);
            } while (given.count(title) != 0);
        }
        given.insert(title);
        titles.push_back(std::move(title));
    }
    return titles;
}

// The number and time columns come first, in the order that HeaderTypes assumes.
std::vector<std::string> HeaderNames(const ExportPlan& plan) {
    std::vector<std::string> names = {"[" + ExportString(kTextNumberColumn) + "]",
                                      "[" + ExportString(kTextTimeColumn) + "]"};
    for (const ExportColumn& column : plan.columns) names.push_back("[" + column.title + "]");
    return names;
}

// Two value columns give SHORT, TEXT, FLOAT, FLOAT for numbers and four times TEXT for texts; the
// time is text in both.
std::vector<std::string> HeaderTypes(DataFormat format, size_t valueColumns) {
    const bool numbers = format == DataFormat::Numbers;
    std::vector<std::string> types = {numbers ? "SHORT" : "TEXT", "TEXT"};
    types.insert(types.end(), valueColumns, numbers ? "FLOAT" : "TEXT");
    return types;
}

std::string NumberCellText(const std::string& valueText) {
    // Returns the text itself rather than a reprinted value, so "20.10" keeps its last zero.
    if (ReadsAsFiniteNumber(valueText)) return valueText;
    if (valueText == "NONE") return kNoneCode;
    if (valueText == "##.#") return kOverflowCode;
    return kMissingCode;
}

std::string PartFilePath(const std::string& chosenPath, uint64_t k) {
    if (k == 0) return chosenPath;
    const std::string suffix = "_" + std::to_string(k);
    const std::string extension = acquisition::ExtensionOf(chosenPath);
    if (acquisition::ExtensionKey(extension) != "XLSX") return chosenPath + suffix;
    // The extension comes without its dot, hence the extra - 1. For "/a/log.xlsx" and k = 2: 11 -
    // 4 - 1 = 6, giving "/a/log" + "_2" + ".xlsx".
    const size_t dot = chosenPath.size() - extension.size() - 1;
    return chosenPath.substr(0, dot) + suffix + chosenPath.substr(dot);
}

}  // namespace sheet_export
