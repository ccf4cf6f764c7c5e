#pragma once
// The T6BS pages without widgets: each a table of controls over its block of
// the image, with the rules no row can say.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "block_page.h"
#include "calibration_dialog.h"
#include "input_rules.h"
#include "page_controls.h"
#include "tseries_device.h"

namespace t6bs {

// Page kinds, in the order of the page table.
enum PageKind : int {
    kSystemPage,
    kDisplayPage,
    kInputPage,
    kOutputPage,
    kFlowPage,
    kRecordPage,
    kAlarmPage,
    kReportPage,
    kPrintPage,
    kCommPage
};

// The variants of the T6BS models' pages.
inline constexpr unsigned kFullPrintPage = 1;  // print blank and print type
inline constexpr unsigned kCalibration = 2;    // the calibration block and dialog
inline constexpr unsigned kNoDigital = 4;      // no "Digital" channel type and its two signals

// Option lists and labels of the pages' own in the text tables: label of
// control n of page p is LabelId(p, n).
constexpr int LabelId(int page, int control) { return 100000 * (page + 1) + control; }
constexpr int ListId(int page, int control) { return 100000 * (page + 1) + 50000 + control; }
// Messages of a page.
constexpr int MessageId(int page, int n) { return 100000 * (page + 1) + 90000 + n; }

class SystemPage final : public tseries::BlockPage<SystemPage> {
public:
    explicit SystemPage(tseries::Device& device);
    static std::vector<cfg::Control<SystemPage>> RowsOf();

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

class CommPage final : public tseries::BlockPage<CommPage> {
public:
    explicit CommPage(tseries::Device& device);
    static std::vector<cfg::Control<CommPage>> RowsOf();
    cfg::Outcome Edit(int id, std::string_view text) override;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;
};

class PrintPage final : public tseries::BlockPage<PrintPage> {
public:
    explicit PrintPage(tseries::Device& device);
    static std::vector<cfg::Control<PrintPage>> RowsOf(bool full);
    bool TimedPrint() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

class OutputPage final : public tseries::BlockPage<OutputPage> {
public:
    explicit OutputPage(tseries::Device& device);
    static std::vector<cfg::Control<OutputPage>> RowsOf();
    int Output() const { return output_; }
    cfg::Outcome SelectOutput(int index);
    bool HasSource() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    int output_ = 0;
};

class RecordPage final : public tseries::BlockPage<RecordPage> {
public:
    explicit RecordPage(tseries::Device& device);
    static std::vector<cfg::Control<RecordPage>> RowsOf();
    uint8_t Trigger() const;
    cfg::Options Intervals() const;
    cfg::Outcome Edit(int id, std::string_view text) override;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;
};

class DisplayPage final : public tseries::BlockPage<DisplayPage> {
public:
    explicit DisplayPage(tseries::Device& device);
    static std::vector<cfg::Control<DisplayPage>> RowsOf();
    int Group() const { return group_; }
    cfg::Outcome SelectGroup(int index);
    bool NewGeneration() const { return device().model().newGeneration; }
    bool EntryHasChannel(int entry) const;

    enum Records { kBlockRecord = 0, kGroupRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    int group_ = 0;
};

class InputPage final : public tseries::ChannelPage<InputPage> {
public:
    explicit InputPage(tseries::Device& device);
    static std::vector<cfg::Control<InputPage>> RowsOf(bool calibration);

    // Shows a calibration dialog modally (the Qt page sets one; tests drive
    // the logic themselves).
    using DialogRunner = std::function<void(std::unique_ptr<tseries::CalibrationDialog>)>;
    void SetDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    cfg::Outcome SelectChannelType(int index);
    cfg::Outcome SelectSignal(int index);
    cfg::Outcome SelectPrecision(int index);
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    cfg::Outcome Correct();
    cfg::Outcome Edit(int id, std::string_view text) override;

    bool Editable() const;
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
    tseries::ChannelRecords Records() const;
    cfg::Outcome Refused(tseries::Refusal refusal) const;
    cfg::Outcome StoreTenths(std::size_t at, bool wide, std::string_view text);
    cfg::Outcome StoreUnit(std::string_view text);

    // The record Paste writes: channel 1's as the page first showed it, until Copy.
    mutable std::optional<std::vector<uint8_t>> copied_;
    DialogRunner runner_;
};

class AlarmPage final : public tseries::ChannelPage<AlarmPage> {
public:
    explicit AlarmPage(tseries::Device& device);
    static std::vector<cfg::Control<AlarmPage>> RowsOf();
    cfg::Outcome Copy();
    cfg::Outcome Paste();
    bool PointOn(int point) const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;

private:
    int source_ = -1;  // the channel Copy chose; none yet
};

class ReportPage final : public tseries::ChannelPage<ReportPage> {
public:
    explicit ReportPage(tseries::Device& device);
    static std::vector<cfg::Control<ReportPage>> RowsOf();
    // The shifts shown: the stored count held to 2 .. 5.
    int ShiftCount() const;
    int Precision() const;
    // Sets the hour or the minute (the other -1) of a shift's start.
    cfg::Outcome SetStart(int shift, int hour, int minute);
    cfg::Outcome Edit(int id, std::string_view text) override;

    enum Records { kBlockRecord = 0, kChannelRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    std::optional<int> Start(int shift) const;
};

// Flow page (template 296): one of the sixteen flow-compensation loops at a
// time; the flow computation is the instrument's.
class FlowPage final : public tseries::BlockPage<FlowPage> {
public:
    explicit FlowPage(tseries::Device& device);
    static std::vector<cfg::Control<FlowPage>> RowsOf();
    int Loop() const { return loop_; }
    cfg::Outcome SelectLoop(int index);
    // A byte of the loop shown.
    uint8_t LoopByte(std::size_t offset) const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    int loop_ = 0;
};

// The numbered items of a list: `count` numbers from `first` in a printf
// format of one int ("00" .. by default).
cfg::Options TwoDigits(int count, const char* format = "%02d", int first = 0);

}  // namespace t6bs
