#include "input_page.h"

#include <cstdio>

#include "zm44744_texts.h"

namespace zm44744 {
namespace {

using cfg::ControlKind;
using Row = cfg::Control<InputPage>;

constexpr int kChannelCombo = 5032, kTypeCombo = 5136, kSignalCombo = 5138, kLast = 5055, kNext = 5054, kCopyTo = 5091,
              kCopyList = 5066, kOk = 5069, kCancel = 5070, kSelectAll = 5067, kReverse = 5068;

constexpr std::string_view kCurrent[] = {"4_20mA", "0_20mA", "0_10mA"};
constexpr std::string_view kVoltage[] = {"5V", "1_5V", "10V", "0_20mV", "0_100mV", "20mV", "100mV"};
constexpr std::string_view kOhm[] = {"400R", "175R", "3000R"};
constexpr std::string_view kRtd[] = {"PT100", "PT100II", "Cu50", "Cu53", "BA1", "BA2", "PT1000"};
constexpr std::string_view kTc[] = {"S", "R", "B", "K", "N", "E", "J", "T", "WRE5_26", "WRE3_25", "F1", "F2"};
constexpr std::string_view kFrequency[] = {"FR", "FRII"};
constexpr std::span<const std::string_view> kSignals[] = {kCurrent, kVoltage, kOhm, kRtd, kTc, kFrequency};
constexpr int kTypes = static_cast<int>(std::size(kSignals));

// The type and signal of a code; false for a code no type has.
bool Split(uint16_t code, int& type, int& signal) {
    type = code / 100 - 1;
    signal = code % 100;
    return type >= 0 && type < kTypes && signal < static_cast<int>(kSignals[type].size());
}

cfg::Outcome SelectChannel(InputPage& page, int index) {
    if (index >= 0 && index < page.device().Channels()) page.channel = index;
    return {};
}

cfg::Outcome SelectType(InputPage& page, int type) {
    if (type >= 0 && type < kTypes) page.device().SetCode(page.channel, static_cast<uint16_t>((type + 1) * 100));
    return {};
}

cfg::Outcome SelectSignal(InputPage& page, int signal) {
    int type = 0, stored = 0;
    // A signal is chosen within the type shown; an unknown code shows none.
    if (!Split(page.device().Code(page.channel), type, stored)) return {};
    if (signal >= 0 && signal < static_cast<int>(kSignals[type].size()))
        page.device().SetCode(page.channel, static_cast<uint16_t>((type + 1) * 100 + signal));
    return {};
}

cfg::Outcome Last(InputPage& page) {
    if (page.channel > 0) --page.channel;
    return {};
}

cfg::Outcome Next(InputPage& page) {
    if (page.channel < page.device().Channels() - 1) ++page.channel;
    return {};
}

cfg::Outcome StartCopy(InputPage& page) {
    page.copying = true;
    page.copyTo.assign(static_cast<std::size_t>(page.device().Channels()), false);
    return {};
}

cfg::Outcome CheckAll(InputPage& page, bool on) {
    page.copyTo.assign(page.copyTo.size(), on);
    return {};
}

cfg::Outcome FinishCopy(InputPage& page, bool apply) {
    const uint16_t code = page.device().Code(page.channel);
    for (std::size_t c = 0; apply && c < page.copyTo.size(); ++c)
        if (page.copyTo[c] && static_cast<int>(c) != page.channel) page.device().SetCode(static_cast<int>(c), code);
    page.copying = false;
    return {};
}

bool Choosing(const InputPage& page) { return !page.copying; }
bool Copying(const InputPage& page) { return page.copying; }

Row Button(int id, int row, int column, cfg::Outcome (*press)(InputPage&), bool (*rule)(const InputPage&)) {
    Row button{.id = id, .kind = ControlKind::Button, .text = id, .row = row, .column = column, .press = press};
    if (rule == Choosing) button.enabled = rule;
    if (rule == Copying) button.visible = rule;
    return button;
}

}  // namespace

std::span<const std::string_view> SignalNames(int type) { return kSignals[type]; }

numedit::NumEditForm InputPage::FormOf() { return numedit::kDefaultForm; }

std::vector<Row> InputPage::RowsOf() {
    return {
        {.id = kChannelCombo,
         .kind = ControlKind::Combo,
         .label = kChannelCombo,
         .row = 0,
         .enabled = Choosing,
         .select = SelectChannel},
        {.id = kTypeCombo,
         .kind = ControlKind::Combo,
         .label = kTypeCombo,
         .row = 1,
         .enabled = Choosing,
         .select = SelectType},
        {.id = kSignalCombo,
         .kind = ControlKind::Combo,
         .label = kSignalCombo,
         .row = 2,
         .enabled = Choosing,
         .select = SelectSignal},
        Button(kLast, 3, 0, Last, Choosing),
        Button(kNext, 3, 1, Next, Choosing),
        Button(kCopyTo, 4, 1, StartCopy, Choosing),
        {.id = kCopyList,
         .kind = ControlKind::CheckList,
         .text = text::kChannel,
         .row = 0,
         .column = 3,
         .width = 110,
         .visible = Copying},
        Button(
            kSelectAll, 1, 3, [](InputPage& page) { return CheckAll(page, true); }, Copying),
        Button(
            kReverse, 2, 3, [](InputPage& page) { return CheckAll(page, false); }, Copying),
        Button(
            kOk, 3, 3, [](InputPage& page) { return FinishCopy(page, true); }, Copying),
        Button(
            kCancel, 4, 3, [](InputPage& page) { return FinishCopy(page, false); }, Copying),
    };
}

cfg::Outcome InputPage::CheckItem(int id, int item, bool checked) {
    if (id == kCopyList && copying && item >= 0 && item < static_cast<int>(copyTo.size()))
        copyTo[static_cast<std::size_t>(item)] = checked;
    return {};
}

void InputPage::Show(cfg::PageView& view) const {
    const int channels = device().Channels();
    const std::string prefix(Texts().Text(text::kChannel));
    cfg::ControlView& channelView = view[kChannelCombo];
    char number[16];
    for (int c = 0; c < channels; ++c) {
        std::snprintf(number, sizeof number, "%02d", c + 1);
        channelView.items.push_back(prefix + number);
        view[kCopyList].items.push_back(number);
    }
    channelView.selection = channels > 0 ? channel : -1;
    view[kCopyList].checks = copyTo;

    cfg::ControlView& type = view[kTypeCombo];
    const auto types = Texts().List(text::kTypeList);
    type.items.assign(types.begin(), types.end());
    cfg::ControlView& signal = view[kSignalCombo];
    if (channels == 0) return;
    const uint16_t code = device().Code(channel);
    int t = 0, s = 0;
    if (Split(code, t, s)) {
        type.selection = t;
        signal.items.assign(kSignals[t].begin(), kSignals[t].end());
        signal.selection = s;
    } else {
        // A code no type has is shown for what it is and kept as it is.
        char unknown[64];
        std::snprintf(unknown, sizeof unknown, std::string(Texts().Text(text::kUnknown)).c_str(), code);
        signal.items = {unknown};
        signal.selection = 0;
    }
}

}  // namespace zm44744
