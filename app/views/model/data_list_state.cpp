/*
 * Keeps the scroll, selection and column state of a record list and answers where things lie in
 * it. Vertical positions are record times rather than row numbers: top_ is the time of the first
 * row under the header, and a row is RowSpan() seconds long. SetData comes first; its hasData_
 * flag guards the divisions by the interval. Layout then sizes the drawing area and works out
 * missing column widths. Scrolling, mouse and live updates move top_, the selection and follow_,
 * from which rows, columns and copied text are derived on request.
 */
#include "views/model/data_list_state.h"

#include <algorithm>
#include <cstring>

#include "acquisition/data_manager.h"
#include "platform/codepage.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"

namespace views {

// VisibleColumns, HoverBorder and CopyText share this test, so the columns on screen, their
// draggable borders and the copied fields agree.
bool HasListColumn(uint8_t state) { return state == kChannelShown || state == kListOnlyChannelShown; }

// Four widths match the initial single channel: sequence number, time, one channel and the end
// column.
DataListState::DataListState() : widths_{60, 165, 0, kListEndColumnWidth} {}

void DataListState::SetData(int channels, int interval, Time first, Time last) {
    channels = std::clamp(channels, 0, kMaxChannels);
    // Widths are worked out again only for another channel count, so widths set by dragging
    // survive a reload with the same count.
    if (channels != channels_) widthsSet_ = false;
    channels_ = channels;
    widths_.resize(channels + 3);
    widths_[channels + 2] = kListEndColumnWidth;
    interval_ = interval;
    first_ = first;
    last_ = last;
    top_ = first;
    hasData_ = interval > 0;
}

// top_ and the selection stay where they are, so growing data does not make the list jump.
void DataListState::SetTimes(Time first, Time last) {
    first_ = first;
    last_ = last;
}

// A step of at least 1 keeps RowSpan() above 0 whenever there is data.
void DataListState::SetRowStep(int step) { rowStep_ = std::max(step, 1); }

Time DataListState::TimeOfRow(int64_t r) const {
    const Time t = top_ + RowSpan() * (r - kListHeaderRows);
    // The lower bound is applied last, so first_ wins if last_ lies before it; std::clamp would
    // not allow such bounds.
    return std::max(std::min(t, last_), first_);
}

int64_t DataListState::RowOfTime(Time t) const {
    const int64_t span = RowSpan();
    if (span <= 0) return kListHeaderRows;
    // Both times are first reduced to whole rows counted from first_, then subtracted. With first_
    // 0, a span of 30 and top_ 60, time 125 gives 4 - 2 + 2 = row 4. Times above the top row give
    // rows below 2.
    return (t - first_) / span - (top_ - first_) / span + kListHeaderRows;
}

int64_t DataListState::SequenceNumber(Time t) const {
    const int64_t span = RowSpan();
    return span > 0 ? (t - first_) / span + 1 : 1;
}

// Counts the intervals between the first and last record, one less than the records themselves: 0
// to 90 at an interval of 10 gives 9.
int64_t DataListState::Records() const { return interval_ > 0 ? (last_ - first_) / interval_ : 0; }

void DataListState::ComputeWidths(const _tagDevConfig& config) {
    for (int i = 0; i < channels_; ++i) {
        const _tagChnlInfo& channel = config.Chnl[i];
        // strnlen stops at the end of the field, so a name that fills it without a terminator is
        // not read past.
        const auto nameBytes = static_cast<int>(strnlen(channel.Name, sizeof channel.Name));
        const int base = channel.Exponent && nameBytes <= 11 ? 280 : (nameBytes + 2) * 20;
        // A name of 10 bytes gives 12 * 20 * 0.3 = 72 pixels; 8 bytes or fewer end at the minimum
        // of 60. The display state then overrides this.
        int width = std::max(60, static_cast<int>(base * 0.3));
        if (channel.State == kListOnlyChannelShown || channel.State == kListOnlyChannelHidden) width = 120;
        if (channel.State == kChannelNeverListed) width = 0;
        widths_[i + 2] = width;
    }
    widths_[channels_ + 2] = kListEndColumnWidth;
    widthsSet_ = true;
}

void DataListState::Layout(const Rect& client, const _tagDevConfig* config) {
    client_ = client;
    drawing_ = client;
    if (!config || !hasData_) return;
    if (!widthsSet_) ComputeWidths(*config);
    // The horizontal bar is taken off first because VisibleRows() counts the rows of drawing_,
    // header included. A client height of 416 leaves 400 pixels or 20 rows, so the vertical bar
    // appears from 20 intervals on.
    drawing_.bottom -= kListBarSize;
    hbarMade_ = true;
    vbarNeeded_ = VisibleRows() <= Records();
    if (vbarNeeded_) {
        drawing_.right -= kListBarSize;
        // The range is set once, when the bar is first made. Later positions are shares of that
        // range, so they still fit when the data grows.
        if (!vbarMade_) {
            vbarMade_ = true;
            vrange_ = static_cast<int>(std::min<int64_t>(Records(), kListMaxScroll));
            vpos_ = 0;
        }
    }
    drawing_.right = std::max(drawing_.right, drawing_.left);
    drawing_.bottom = std::max(drawing_.bottom, drawing_.top);
}

Rect DataListState::VerticalStrip() const {
    return {client_.right - kListBarSize, client_.top, client_.right, client_.bottom - (hbarMade_ ? kListBarSize : 0)};
}

Rect DataListState::HorizontalStrip() const {
    return {client_.left, client_.bottom - kListBarSize, client_.right, client_.bottom};
}

std::vector<ListColumn> DataListState::VisibleColumns(const _tagDevConfig& config, int right) const {
    std::vector<ListColumn> columns;
    int x = 0;
    for (int k = 0; k < channels_ + 3 && x < right; ++k) {
        const int channel = k - 2;
        const bool end = channel == channels_;
        // The end column is tested before Chnl is read, since its index lies one past the last
        // channel.
        if (channel >= 0 && !end && (channel < firstChannel_ || !HasListColumn(config.Chnl[channel].State))) continue;
        columns.push_back({k, x, widths_[k]});
        if (end) break;
        x += widths_[k];
    }
    return columns;
}

void DataListState::UpdateVerticalPosition() {
    if (!vbarNeeded_ || !hasData_) return;
    const int64_t a = (top_ - first_) / interval_;
    const int64_t b = (last_ - first_) / interval_;
    if (b <= 0) return;
    // The position is the top record's share of the data: interval 5000 of 100000 on a range of
    // 32767 gives 1638.
    const float share = static_cast<float>(a) / static_cast<float>(b) * static_cast<float>(vrange_);
    vpos_ = std::min(static_cast<int>(std::clamp(share, 0.0f, static_cast<float>(kListMaxScroll))), vrange_);
}

void DataListState::ScrollDown(int rows) {
    top_ = std::min(top_ + rows * RowSpan(), last_);
    UpdateVerticalPosition();
    // Reaching the end of the bar resumes live following, also after Wheel has just switched it
    // off.
    if (vbarNeeded_ && hasData_ && !follow_ && vpos_ == vrange_) follow_ = true;
}

void DataListState::ScrollUp(int rows) {
    top_ = std::max(top_ - rows * RowSpan(), first_);
    UpdateVerticalPosition();
}

void DataListState::VerticalScroll(ScrollAction action, int trackPosition) {
    switch (action) {
        case ScrollAction::LineBack: ScrollUp(10); break;
        case ScrollAction::LineForward: ScrollDown(10); break;
        case ScrollAction::PageBack: ScrollUp(100); break;
        case ScrollAction::PageForward: ScrollDown(100); break;
        case ScrollAction::Track: {
            // The dragged position is kept as given and top_ follows from it: 250 of 1000 over
            // 4000 intervals puts record 1000 on top.
            vpos_ = std::clamp(trackPosition, 0, vrange_);
            const float share = vrange_ > 0 ? static_cast<float>(vpos_) / static_cast<float>(vrange_) : 0.0f;
            const auto records = static_cast<int64_t>(share * static_cast<float>(Records()));
            top_ = std::min(first_ + records * interval_, last_);
            break;
        }
        case ScrollAction::Other: break;
    }
}

void DataListState::HorizontalScroll(ScrollAction action, int trackPosition) {
    switch (action) {
        case ScrollAction::LineBack:
        case ScrollAction::PageBack: firstChannel_ = std::max(firstChannel_ - 1, 0); break;
        case ScrollAction::LineForward:
        // The step counts channels without a column too, so stepping past one of those changes
        // nothing on screen. The inner max keeps the limit at 0 when there are no channels.
        case ScrollAction::PageForward: firstChannel_ = std::min(firstChannel_ + 1, std::max(channels_ - 1, 0)); break;
        case ScrollAction::Track: firstChannel_ = std::clamp(trackPosition, 0, std::max(channels_ - 1, 0)); break;
        case ScrollAction::Other: break;
    }
}

void DataListState::Wheel(int delta) {
    // Cleared before scrolling, because ScrollDown may set it again at the end of the data.
    follow_ = false;
    if (delta <= 0) {
        ScrollDown(5);
    } else {
        ScrollUp(5);
    }
}

void DataListState::PressLeft(int x, int y, bool shift, const _tagDevConfig* config) {
    follow_ = false;
    const int r = y / kListRowHeight;
    if (r >= kListHeaderRows) {
        selEnd_ = TimeOfRow(r);
        if (!shift) selStart_ = selEnd_;
    }
    // HoverBorder also stores the border that ResizeTo will move. It matches only within the
    // header, so one press never both selects a row and starts a resize.
    if (config && HoverBorder(x, y, *config) >= 0) {
        resizing_ = true;
        dragX_ = x;
        dragY_ = y;
    }
}

bool DataListState::DragSelection(int y) {
    const int r = y / kListRowHeight;
    if (resizing_ || r < kListHeaderRows) return false;
    selEnd_ = TimeOfRow(r);
    return true;
}

int DataListState::HoverBorder(int x, int y, const _tagDevConfig& config) {
    border_ = -1;
    if (!hasData_) return border_;
    // Starting at -2 centres the four-pixel grip on each border: a first column 60 wide is caught
    // from x 58 to 61. Skipped channels are the same as in VisibleColumns.
    int left = -2;
    for (int i = 0; i < channels_ + 2; ++i) {
        const int channel = i - 2;
        if (channel >= 0 && (channel < firstChannel_ || !HasListColumn(config.Chnl[channel].State))) continue;
        left += widths_[i];
        if (x >= left && x < left + 4 && y >= 0 && y < 2 * kListRowHeight) {
            border_ = i;
            break;
        }
    }
    return border_;
}

void DataListState::ResizeTo(int x, int y) {
    if (!resizing_ || border_ < 0) return;
    int& width = widths_[border_];
    width += x - dragX_;
    if (width >= 5) {
        dragX_ = x;
        dragY_ = y;
    } else {
        // The drag origin is kept here, so the column widens again only once the mouse is to the
        // right of that origin.
        width = 5;
    }
}

Time DataListState::GetSelectionStart() const { return std::max(selStart_, first_); }

int64_t DataListState::SelectionLowRow() const { return std::min(RowOfTime(selStart_), RowOfTime(selEnd_)); }

int64_t DataListState::SelectionHighRow() const { return std::max(RowOfTime(selStart_), RowOfTime(selEnd_)); }

void DataListState::SetTimeRange(Time start, Time end) {
    selStart_ = start;
    selEnd_ = end;
    top_ = std::max(start, first_);
}

void DataListState::ShowTime(Time t) {
    selStart_ = selEnd_ = t;
    // Five rows of context put t on row 7, unless the data starts sooner.
    top_ = std::max(t - 5 * RowSpan(), first_);
}

void DataListState::SelectAll() {
    selStart_ = first_;
    selEnd_ = last_;
}

void DataListState::LiveRefresh(Time first, Time last) {
    SetTimes(first, last);
    if (!follow_) return;
    selStart_ = selEnd_ = last;
    // VisibleRows() includes the two header rows. With 20 rows the top is 16 spans before the
    // newest record, which lands on row 18 and leaves row 19 free.
    top_ = std::max(last + (4 - VisibleRows()) * RowSpan(), first);
}

std::string DataListState::CopyText(const acquisition::CDataManager& data) const {
    const _tagDevConfig* config = data.Config();
    if (!config || !hasData_ || selStart_ < first_) return {};
    const Time start = std::min(selStart_, selEnd_);
    const Time end = std::max(selStart_, selEnd_);
    const int64_t span = RowSpan();
    const int64_t rows = (end - start) / span + 1;
    const int channels = std::min(channels_, ChannelCount(*config));
    // Only a listed last channel ends the line itself in the loops below; otherwise the line end
    // is added after them. Checking the count first avoids reading before Chnl.
    const bool lastShown = channels > 0 && HasListColumn(config->Chnl[channels - 1].State);
    std::string text = ViewText(kTextTime) + "\t";
    for (int i = 0; i < channels; ++i) {
        const _tagChnlInfo& channel = config->Chnl[i];
        if (!HasListColumn(channel.State)) continue;
        text += ChannelNameText(data, channel.Name);
        const std::string unit = ChannelNameText(data, channel.Unit);
        if (!unit.empty()) text += "(" + unit + ")";
        text += i == channels - 1 ? "\r\n" : "\t";
    }
    if (!lastShown) text += "\r\n";
    int64_t written = 0;
    for (Time t = start; t <= end && written < rows; t += span, ++written) {
        text += app_text::FormatDateTimeText(t, false) + "\t";
        for (int i = 0; i < channels; ++i) {
            if (!HasListColumn(config->Chnl[i].State)) continue;
            text += data.GetChannelValueText(nullptr, i, static_cast<uint64_t>(t));
            text += i == channels - 1 ? "\r\n" : "\t";
        }
        if (!lastShown) text += "\r\n";
    }
    return platform::Utf8ToGbk(text);
}

}  // namespace views
