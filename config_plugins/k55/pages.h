#pragma once
// The K55 pages without widgets: each a table of controls over its block of
// the image at the model's places, with the control ids and forms of its
// model (k55_form.h) and the rules no row can say.
#include <optional>
#include <string>
#include <vector>

#include "block_page.h"
#include "channel_step.h"
#include "k55_form.h"
#include "k55_models.h"
#include "shared_pages.h"

namespace k55 {

template <class Page>
class Page55 : public tseries::BlockPage<Page> {
public:
    Page55(std::vector<cfg::Control<Page>> rows, tseries::Device& device)
        : tseries::BlockPage<Page>(std::move(rows), {}, device), form_(FormOf(device.model())) {}
    const K55Form& form() const { return form_; }

private:
    const K55Form& form_;
};

// A page that shows one channel's record at a time, chosen in its selector:
// the first until one is chosen, the last left when the instrument has fewer.
template <class Page>
class ChannelPage : public Page55<Page> {
public:
    ChannelPage(std::vector<cfg::Control<Page>> rows, tseries::Device& device, int selector)
        : Page55<Page>(std::move(rows), device), selector_(selector) {}

    int Count() const { return this->device().ChannelCount(); }
    int Channel() const { return steps_.Shown(Count()); }
    cfg::Outcome SelectChannel(int index) {
        steps_.Select(index, Count());
        return {};
    }
    // "Last Chnl" and "Next Chnl": the channel before or after, none beyond the ends.
    cfg::Outcome Step(int by) {
        steps_.Step(by, Count());
        return {};
    }

    cfg::PageView View() const override {
        cfg::PageView view = Page55<Page>::View();
        cfg::ControlView& selector = view[selector_];
        selector.items = k55::ChannelNames(this->device(), true);
        selector.selection = Count() > 0 ? Channel() : -1;
        return view;
    }

private:
    int selector_;
    cfg::ChannelStep steps_;
};

class SystemPage final : public Page55<SystemPage> {
public:
    using Row = cfg::Control<SystemPage>;
    explicit SystemPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

// The curve scale of K55B544 is one byte; the K55T models keep one per analog
// channel, chosen in a channel list.
class DisplayPage final : public Page55<DisplayPage> {
public:
    using Row = cfg::Control<DisplayPage>;
    explicit DisplayPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
    cfg::Outcome SelectScaleChannel(int index);
    enum Records { kBlockRecord = 0, kScaleRecord = 1 };

protected:
    std::pair<std::size_t, std::size_t> Place(int record) const override;
    void Show(cfg::PageView& view) const override;

private:
    int ScaleChannels() const;
    int scaleChannel_ = 0;
};

class InputPage final : public ChannelPage<InputPage> {
public:
    using Row = cfg::Control<InputPage>;
    explicit InputPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);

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

class OutputPage final : public Page55<OutputPage> {
public:
    using Row = cfg::Control<OutputPage>;
    explicit OutputPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
    bool HasSource() const;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
};

class AlarmPage final : public ChannelPage<AlarmPage> {
public:
    using Row = cfg::Control<AlarmPage>;
    explicit AlarmPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
    bool PointOn(int point) const;
    cfg::Outcome Copy();
    cfg::Outcome Paste();

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;

private:
    int source_ = -1;  // the channel Copy chose; none yet
};

class ReportPage final : public ChannelPage<ReportPage> {
public:
    using Row = cfg::Control<ReportPage>;
    explicit ReportPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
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
class PrintPage final : public Page55<PrintPage> {
public:
    using Row = cfg::Control<PrintPage>;
    explicit PrintPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
    bool Timed() const;
    bool EndInUse() const;
    bool Curve() const;
    cfg::Outcome Edit(int id, std::string_view text) override;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;

private:
    std::size_t TimeAt(int id) const;
};

class CommPage final : public Page55<CommPage> {
public:
    using Row = cfg::Control<CommPage>;
    explicit CommPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
    cfg::Outcome Edit(int id, std::string_view text) override;

protected:
    std::pair<std::size_t, std::size_t> Place(int) const override;
    void Show(cfg::PageView& view) const override;
};

// The two virtual channels of K55B544: a sum, difference, product or average
// of channels, or the F0 value of a sterilisation run; only the formula of the
// chosen function is shown.
class VirtualPage final : public Page55<VirtualPage> {
public:
    using Row = cfg::Control<VirtualPage>;
    explicit VirtualPage(tseries::Device& device);
    static std::vector<Row> RowsOf(const K55Form& form);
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
