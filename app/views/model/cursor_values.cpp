/*
 * Works out the texts and scroll position of a table comparing channel values at two times.
 * SetData gives the record grid, SetCursors the two times and Update the channels to list; Rows
 * then reads the values anew on each call, from the first visible row. Without data or with a
 * cursor unset, Rows returns nothing.
 */
#include "views/model/cursor_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "analyzer_interface.h"
#include "views/model/device_text.h"

namespace views {
namespace {

constexpr const char* kNoValue = "--.--";

}  // namespace

void CursorValuesState::SetData(Time first, Time last, int interval) {
    first_ = first;
    last_ = last;
    interval_ = interval;
    // The record texts divide by the interval, so an interval of 0 or less counts as no data.
    hasData_ = interval > 0;
}

void CursorValuesState::SetCursors(Time a, Time b) {
    a_ = a;
    b_ = b;
}

void CursorValuesState::Update(const _tagDevConfig& config) {
    shown_.clear();
    for (int i = 0; i < ChannelCount(config); ++i) {
        if (config.Chnl[i].State == kChannelShown) shown_.push_back(i);
    }
    if (!ScrollNeeded()) firstRow_ = 0;
    HoldFirstRow();
}

void CursorValuesState::HoldFirstRow() {
    // With 10 shown channels the first row can be at most 4, which leaves the last six in view.
    // The inner max keeps the upper limit from falling below 0, as std::clamp requires.
    firstRow_ = std::clamp(firstRow_, 0, std::max(MaxPosition() - kValueRowsWithoutScroll, 0));
}

void CursorValuesState::LineUp() {
    if (firstRow_ > 0) --firstRow_;
}

void CursorValuesState::LineDown() {
    ++firstRow_;
    HoldFirstRow();
}

void CursorValuesState::Track(int position) {
    firstRow_ = position;
    HoldFirstRow();
}

std::string CursorValuesState::RecordNumberText(Time t) const {
    if (!hasData_) return {};
    // Records count from 1 and a time between two records takes the earlier: 25 s after the first
    // with an interval of 10 s gives record 3.
    return std::to_string((t - first_) / interval_ + 1);
}

std::string CursorValuesState::RecordDifferenceText() const {
    if (!hasData_) return {};
    return std::to_string((b_ - a_) / interval_);
}

std::string CursorValuesState::TimeDifferenceText() const {
    const Time d = b_ - a_;
    // The parts are taken from the magnitude so that the sign appears once: -3725 s reads
    // -1:02:05.
    const long long seconds = std::llabs(d);
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld:%02lld:%02lld", d < 0 ? "-" : "", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::vector<CursorValueRow> CursorValuesState::Rows(const acquisition::CDataManager& data, int rows) const {
    std::vector<CursorValueRow> result;
    const _tagDevConfig* config = data.Config();
    if (!config || !hasData_ || !CursorsSet()) return result;
    const auto valueAt = [&](int channel, Time t, double* value) {
        double fraction = 0;
        CursorValue cell;
        // The state is asked for first: without a value the cell gets dashes and reports false,
        // which also suppresses the difference.
        if (data.GetNormalizedValue(0, value, &fraction, channel, static_cast<uint64_t>(t)) == kValueNone) {
            cell.text = kNoValue;
            return std::pair{cell, false};
        }
        int alarm = kAlarmNormal;
        cell.text = data.GetChannelValueText(&alarm, channel, static_cast<uint64_t>(t));
        cell.alarm = alarm != kAlarmNormal;
        return std::pair{cell, true};
    };
    for (int k = 0; k < rows && firstRow_ + k < static_cast<int>(shown_.size()); ++k) {
        const int channel = shown_[firstRow_ + k];
        CursorValueRow row;
        row.channel = channel;
        row.name = ChannelNameText(data, config->Chnl[channel].Name);
        double valueA = 0;
        double valueB = 0;
        const auto [cellA, hasA] = valueAt(channel, a_, &valueA);
        const auto [cellB, hasB] = valueAt(channel, b_, &valueB);
        row.a = cellA;
        row.b = cellB;
        // Without a value at either cursor there is no difference to show.
        row.difference.text = hasA && hasB ? data.FormatValue(channel, kValueValid, valueB - valueA) : kNoValue;
        row.difference.alarm = hasA && hasB && cellB.alarm;
        result.push_back(row);
    }
    return result;
}

}  // namespace views
