#pragma once
// The pages the T-series families share, without widgets: each a table of
// controls over its block of the image at the places the model's page layout
// gives, with the rules no row can say, and the bytes of each record its
// fields lie in. A family hands a page the rows its own model adds (functions
// of the page, like the shared rows).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "block_page.h"
#include "calibration_dialog.h"
#include "input_rules.h"
#include "page_controls.h"
#include "page_layout.h"
#include "table_check.h"
#include "tseries_device.h"

namespace tseries {

// The pages by kind: what the table check and the texts name them by. A
// family numbers the pages only it has from kFamilyPage on.
enum PageKind : int {
    kSystemPage,
    kDisplayPage,
    kInputPage,
    kOutputPage,
    kRecordPage,
    kAlarmPage,
    kReportPage,
    kPrintPage,
    kCommPage,
    kCalibrationDialog,
    kFamilyPage = 20,
};

class SystemPage final : public BlockPage<SystemPage> {
public:
    using Row = cfg::Control<SystemPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit SystemPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

class CommPage final : public BlockPage<CommPage> {
public:
    using Row = cfg::Control<CommPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit CommPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;
};

class PrintPage final : public BlockPage<PrintPage> {
public:
    using Row = cfg::Control<PrintPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit PrintPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    bool TimedPrint() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

// One output at a time, chosen in its selector; or every output on a row.
class OutputPage final : public BlockPage<OutputPage> {
public:
    using Row = cfg::Control<OutputPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit OutputPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    int Output() const { return output_; }
    cfg::Outcome SelectOutput(int index);
    // Whether the output shown (on rows: output `record`) follows a channel.
    bool HasSource(int record = 0) const;

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    int output_ = 0;
};

// The record intervals the instruments offer, 1 s .. 30 Min, each item's value
// its seconds; an item is `format` over the number and its unit.
cfg::Options RecordIntervals(const cfg::TextTable& texts, const char* format = "%.2d %s");

class RecordPage final : public BlockPage<RecordPage> {
public:
    using Row = cfg::Control<RecordPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit RecordPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    uint8_t Trigger() const;
    // Whether the controls of trigger event `event` are shown.
    bool ShowsTriggerOf(int event) const;
    cfg::Options Intervals() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    static constexpr int kEveryTrigger = -1;
    // The last event the list named, as the page showed it.
    mutable int shownTrigger_ = kEveryTrigger;
};

// One display group at a time, chosen in its selector.
class DisplayPage final : public BlockPage<DisplayPage> {
public:
    using Row = cfg::Control<DisplayPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit DisplayPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    int Group() const { return group_; }
    cfg::Outcome SelectGroup(int index);
    bool EntryHasChannel(int entry) const;

    enum Records { kBlockRecord = 0, kGroupRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    int group_ = 0;
};

class InputPage final : public ChannelPage<InputPage> {
public:
    using Row = cfg::Control<InputPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    static std::vector<cfg::PageTables> DialogTables(const PageLayout& layout);
    explicit InputPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);

    // Shows a calibration dialog modally (the Qt page sets one; tests drive
    // the logic themselves).
    using DialogRunner = std::function<void(std::unique_ptr<CalibrationDialog>)>;
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    cfg::Outcome SelectChannelType(int index);
    cfg::Outcome SelectSignal(int index);
    cfg::Outcome SelectPrecision(int index);
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    cfg::Outcome Correct();

    bool Editable() const;
    // What an entry into the range field, k or b at `at` of the record is
    // stored as (EntryLimited of the model's variant).
    int64_t EntryLimited(std::size_t at, int64_t stored) const;
    bool SignalEditable() const;
    bool PrecisionKnown() const;
    bool HasCalibration() const;
    int SignalDecimals() const;
    int Precision() const;
    cfg::Options ChannelTypeOptions() const;
    cfg::Options SignalOptions() const;
    cfg::Options PrecisionOptions() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    const InputLayout& In() const { return Layout().input; }
    ChannelRecords Records() const;
    cfg::Outcome Refused(Refusal refusal) const;
    cfg::Outcome StoreTag(std::string_view text);
    cfg::Outcome StoreUnit(std::string_view text);

    // The record Paste writes: channel 1's as the page first showed it, until Copy.
    mutable std::optional<std::vector<uint8_t>> copied_;
    DialogRunner runner_;
};

class AlarmPage final : public ChannelPage<AlarmPage> {
public:
    using Row = cfg::Control<AlarmPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit AlarmPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    bool PointOn(int point) const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;

private:
    int source_ = -1;  // the channel Copy chose; none yet
};

class ReportShifts;

class ReportPage final : public ChannelPage<ReportPage> {
public:
    using Row = cfg::Control<ReportPage>;
    static std::vector<std::size_t> RecordBytes(const PageLayout& layout);
    explicit ReportPage(Device& device, std::vector<Row> more = {});
    static std::vector<Row> RowsOf(const PageLayout& layout);
    // The shifts shown: the stored count held to 2 .. 5.
    int ShiftCount() const;
    int Precision() const;
    // Sets the hour or the minute (the other -1) of a shift's start.
    cfg::Outcome SetStart(int shift, int hour, int minute);
    cfg::Outcome SetTag(int shift, std::string_view text);

    enum Records { kBlockRecord = 0, kChannelRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    ReportShifts Shifts() const;
};

}  // namespace tseries
