/*
 * Turns the acquiring instruments into what the overall display draws: a count of shown channels,
 * the cells of one page, and fault lines. All three go through one private walk over ports and
 * instruments. Counting and cell building also share the same shown-channel test, so a layout made
 * from the count agrees with the running index later handed to its SlotOf.
 */
#include "views/live/live_cells.h"

#include <string>

#include "acquisition/acquisition_texts.h"
#include "acquisition/instrument.h"
#include "text/resource_texts.h"
#include "views/model/cumulative_rows.h"
#include "views/model/device_text.h"

namespace views {
namespace {

// The acquiring instruments with a configuration, in display order.
template <class Fn>
void ForEachLiveInstrument(const acquisition::CModuleList& ports, Fn&& fn) {
    ports.ForEachPort([&](const acquisition::CQZModule& port) {
        if (port.State() != acquisition::kStateAcquiring) return;
        port.ForEachDevice([&](const acquisition::CQZEquip& instrument) {
            const auto& data = instrument.Data();
            // Callers dereference the configuration and CellOf the analyzer without a check, so an
            // instrument lacking either is left out here, for the count, the cells and the fault
            // lines alike.
            if (instrument.State() != acquisition::kStateAcquiring || !data || data->Config() == nullptr ||
                data->Analyzer() == nullptr) {
                return;
            }
            fn(instrument, *data, *data->Config());
        });
    });
}

// Needs a non-null analyzer and a channel below ChannelCount, which the walk and the caller's loop
// ensure. The slot stays 0 until the caller sets it.
LiveCell CellOf(const acquisition::CQZEquip& instrument, const acquisition::CDataManager& data,
                const _tagDevConfig& config, int channel, const _tagViewAllParam& param, bool multiDevice) {
    IAnalyzer& analyzer = *data.Analyzer();
    const _tagChnlInfo& record = config.Chnl[channel];
    LiveCell cell;
    cell.channelName = ChannelNameText(data, record.Name);
    cell.unit = ChannelNameText(data, record.Unit);
    if (multiDevice) cell.instrumentName = instrument.Name();
    cell.stale = instrument.CommStatus() == acquisition::kCommInterrupted;
    double value = 0.0;
    const int state = analyzer.GetLiveValue(channel, &value, nullptr);
    // Without a valid reading, value may still be its initial 0.0, which could trip a low limit,
    // so the alarm is then taken as normal.
    const int alarm = state == kValueValid ? analyzer.CheckAlarm(channel, value) : kAlarmNormal;
    cell.valueText = data.FormatValue(channel, state, value);
    cell.colours = ColoursOfCell(param, alarm, multiDevice, static_cast<uint32_t>(instrument.Colour()));
    if (config.Accum[channel].Enabled != 0) {
        double total = 0.0;
        // The state goes on to TotalText, so a total that was never received leaves the sign
        // alone, "∑ ", instead of claiming zero.
        const int totalState = data.GetNormalizedValue(1, &total, nullptr, channel, config.LastTime);
        cell.accumulated = "∑ " + TotalText(data, channel, totalState, total, 2);
    }
    return cell;
}

}  // namespace

int CountShownLiveChannels(const acquisition::CModuleList& ports) {
    int shown = 0;
    ForEachLiveInstrument(
        ports, [&](const acquisition::CQZEquip&, const acquisition::CDataManager&, const _tagDevConfig& config) {
            for (int channel = 0; channel < ChannelCount(config); ++channel) {
                // The comparison adds 1 or 0; channels in other display states, such as list-only
                // ones, do not count.
                shown += config.Chnl[channel].State == kChannelShown;
            }
        });
    return shown;
}

std::vector<LiveCell> LiveCellsOnPage(const acquisition::CModuleList& ports, const ViewAllLayout& layout,
                                      const _tagViewAllParam& param, bool multiDevice) {
    std::vector<LiveCell> cells;
    int index = 0;
    ForEachLiveInstrument(ports, [&](const acquisition::CQZEquip& instrument, const acquisition::CDataManager& data,
                                     const _tagDevConfig& config) {
        for (int channel = 0; channel < ChannelCount(config); ++channel) {
            if (config.Chnl[channel].State != kChannelShown) continue;
            // The index advances for every shown channel, on the page or not, and runs on across
            // instruments: with three and two shown channels they take 0 to 2 and 3 to 4. Only
            // channels given a slot are read and formatted.
            if (const auto slot = layout.SlotOf(index++)) {
                cells.push_back(CellOf(instrument, data, config, channel, param, multiDevice));
                cells.back().slot = *slot;
            }
        }
    });
    return cells;
}

std::vector<std::string> LiveStoreFaults(const acquisition::CModuleList& ports, bool multiDevice) {
    std::vector<std::string> faults;
    size_t more = 0;
    ForEachLiveInstrument(
        ports, [&](const acquisition::CQZEquip& instrument, const acquisition::CDataManager&, const _tagDevConfig&) {
            const std::string fault = instrument.StoreFaultText();
            if (fault.empty()) return;
            // With five faults the first three are listed and more reaches 2, giving a fourth line
            // with that number.
            if (faults.size() == kStoreFaultsListed) {
                ++more;
                return;
            }
            faults.push_back(multiDevice ? instrument.Name() + "：" + fault : fault);
        });
    if (more > 0) {
        faults.push_back(app_text::FormatText(app_text::LoadString(acquisition::IDS_MORE_RECORDS_NOT_WRITTEN),
                                              {std::to_string(more)}));
    }
    return faults;
}

}  // namespace views
