#pragma once
// The K55 pages without widgets, where they differ from the engine's: each a
// table of controls over its block of the image at the model's places, with
// the control ids and forms of its model's form (k55_form.h) and the rules no
// row can say. The communication page is the engine's.
#include <optional>
#include <string>
#include <vector>

#include "block_page.h"
#include "k55_form.h"
#include "k55_models.h"
#include "shared_pages.h"

namespace k55 {

using tseries::PageLayout;
using Bytes = std::vector<std::size_t>;

// A combo box, number or check box over a field, beside its label or with its text.
template <class Page>
cfg::Control<Page> Number(int id, int label, int row, int column, cfg::Field field,
                          bool (*enabled)(const Page&) = nullptr, int (*decimals)(const Page&) = nullptr) {
    return {.id = id,
            .kind = cfg::ControlKind::NumEdit,
            .label = label,
            .row = row,
            .column = column,
            .field = field,
            .enabled = enabled,
            .decimals = decimals};
}
template <class Page>
cfg::Control<Page> Combo(int id, int label, int row, int column, cfg::Field field,
                         cfg::Options (*options)(const Page&) = nullptr, bool (*enabled)(const Page&) = nullptr) {
    cfg::Control<Page> combo = Number<Page>(id, label, row, column, field, enabled);
    combo.kind = cfg::ControlKind::Combo;
    combo.options = options;
    return combo;
}
template <class Page>
cfg::Control<Page> Check(int id, int text, int row, std::size_t at, bool (*enabled)(const Page&) = nullptr) {
    cfg::Control<Page> check =
        Number<Page>(id, 0, row, 0, {.show = cfg::Show::Check, .type = cfg::Stored::U8, .offset = at}, enabled);
    check.kind = cfg::ControlKind::Check;
    check.text = text;
    return check;
}

class SystemPage final : public tseries::BlockPage<SystemPage> {
public:
    using Row = cfg::Control<SystemPage>;
    explicit SystemPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.system.block.bytes}; }

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

// The curve scale of K55B544 is one byte; the K55T models keep one per analog
// channel, chosen in a channel list.
class DisplayPage final : public tseries::BlockPage<DisplayPage> {
public:
    using Row = cfg::Control<DisplayPage>;
    explicit DisplayPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.display.block.bytes, 1}; }
    cfg::Outcome SelectScaleChannel(int index);
    enum Records { kBlockRecord = 0, kScaleRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    int ScaleChannels() const;
    int scaleChannel_ = 0;
};

class InputPage final : public tseries::ChannelPage<InputPage> {
public:
    using Row = cfg::Control<InputPage>;
    explicit InputPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.input.records.bytes}; }

    int Type() const;
    int SignalDecimals() const;
    int Precision() const;
    bool OnVirtualChannel() const;
    cfg::Options TypeOptions() const;
    cfg::Options SignalOptions() const;
    cfg::Options PrecisionOptions() const;

    cfg::Outcome SelectType(int index);
    cfg::Outcome SelectSignal(int index);
    cfg::Outcome SelectPrecision(int index);
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    // A TC or RTD channel takes its sensor's ranges again, in the unit now stored.
    void UnitStored();
    cfg::Outcome Edit(int id, std::string_view text) override;
    bool TextChanged(int id, std::string_view text) override;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    cfg::Outcome SetRanges(int signal, bool newSignal);
    mutable std::optional<std::vector<uint8_t>> copied_;  // channel 1 as first shown, until Copy
};

class OutputPage final : public tseries::BlockPage<OutputPage> {
public:
    using Row = cfg::Control<OutputPage>;
    explicit OutputPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.output.records.bytes}; }
    bool HasSource() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

class AlarmPage final : public tseries::ChannelPage<AlarmPage> {
public:
    using Row = cfg::Control<AlarmPage>;
    explicit AlarmPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.alarm.records.bytes}; }
    bool PointOn(int point) const;
    cfg::Outcome Copy();
    cfg::Outcome Paste();

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;

private:
    int source_ = -1;  // the channel Copy chose; none yet
};

class ReportPage final : public tseries::ChannelPage<ReportPage> {
public:
    using Row = cfg::Control<ReportPage>;
    explicit ReportPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout);
    int ShiftCount() const;
    int Precision() const;
    cfg::Outcome SelectPrecision(int index);
    // Sets the hour or the minute (the other -1) of a shift's start.
    cfg::Outcome SetStart(int shift, int hour, int minute);
    cfg::Outcome SetTag(int shift, std::string_view text);
    enum Records { kBlockRecord = 0, kChannelRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    tseries::ReportShifts Shifts() const;
};

// Times are instrument-local seconds since 1970, shown and typed as the PC's
// local date and time under the time-zone rules of the date concerned.
class PrintPage final : public tseries::BlockPage<PrintPage> {
public:
    using Row = cfg::Control<PrintPage>;
    explicit PrintPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {layout.print.block.bytes}; }
    bool Timed() const;
    bool EndInUse() const;
    bool Curve() const;
    // Stores a typed start or end time.
    cfg::Outcome SetTime(std::size_t PrintPlaces::*time, std::string_view text);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;
};

// The two virtual channels of K55B544: a sum, difference, product or average
// of channels, or the F0 value of a sterilisation run; only the formula of the
// chosen function is shown.
class VirtualPage final : public tseries::BlockPage<VirtualPage> {
public:
    using Row = cfg::Control<VirtualPage>;
    explicit VirtualPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const PageLayout& layout);
    static Bytes RecordBytes(const PageLayout& layout) { return {FormOf(layout).virtualRecords.bytes}; }
    int Function() const;
    cfg::Outcome SelectRecord(int index);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    int Records() const;
    int record_ = 0;
};

}  // namespace k55
