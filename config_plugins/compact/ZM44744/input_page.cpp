/*
 * Presents each channel's 16-bit signal code as two lists, a type and a signal of that type, and
 * copies the shown channel's code to others. Selections write straight into the device image and
 * Show rebuilds the lists from it, so the page keeps no code of its own. The copy state in steps_
 * governs the controls: while copying, the lists and stepping buttons are disabled and the check
 * list with its buttons appears.
 */
#include "input_page.h"

#include <cstdio>
#include <numeric>

#include "zm44744_texts.h"

namespace zm44744 {
namespace {

using cfg::ControlKind;
using Row = cfg::Control<InputPage>;

// Apart from the check list, a control's number is also its text id, so these must agree with the
// keys in texts.cpp.
constexpr int kChannelCombo = 5032, kTypeCombo = 5136, kSignalCombo = 5138, kLast = 5055, kNext = 5054, kCopyTo = 5091,
              kCopyList = 5066, kOk = 5069, kCancel = 5070, kSelectAll = 5067, kReverse = 5068;

// A signal's position is the last two digits of the stored code, so reordering or inserting an
// entry changes what existing configurations mean.
constexpr std::string_view kCurrent[] = {"4_20mA", "0_20mA", "0_10mA"};
constexpr std::string_view kVoltage[] = {"5V", "1_5V", "10V", "0_20mV", "0_100mV", "20mV", "100mV"};
constexpr std::string_view kOhm[] = {"400R", "175R", "3000R"};
constexpr std::string_view kRtd[] = {"PT100", "PT100II", "Cu50", "Cu53", "BA1", "BA2", "PT1000"};
constexpr std::string_view kTc[] = {"S", "R", "B", "K", "N", "E", "J", "T", "WRE5_26", "WRE3_25", "F1", "F2"};
constexpr std::string_view kFrequency[] = {"FR", "FRII"};
// The position here is the type's index and must match the order of the names under kTypeList.
constexpr std::span<const std::string_view> kSignals[] = {kCurrent, kVoltage, kOhm, kRtd, kTc, kFrequency};
constexpr int kTypes = static_cast<int>(std::size(kSignals));

// The type and signal of a code, (type + 1) * 100 + the signal's index;
// false for a code no type has.
bool Split(uint16_t code, int& type, int& signal) {
    // 503 gives type 4 and signal 3, which is K; 207 gives type 1 and signal 7, past the seven
    // voltage signals, so it is refused. A code below 100 gives type -1. Both outputs are written
    // even when the result is false.
    type = code / 100 - 1;
    signal = code % 100;
    return type >= 0 && type < kTypes && signal < static_cast<int>(kSignals[type].size());
}

// A new type starts at its first signal, as the old index may not exist in it: type 4 stores 500.
cfg::Outcome SelectType(InputPage& page, int type) {
    if (type >= 0 && type < kTypes) page.device().SetCode(page.Channel(), static_cast<uint16_t>((type + 1) * 100));
    return {};
}

cfg::Outcome SelectSignal(InputPage& page, int signal) {
    int type = 0, stored = 0;
    // A signal is chosen within the type shown; an unknown code shows none.
    if (!Split(page.device().Code(page.Channel()), type, stored)) return {};
    if (signal >= 0 && signal < static_cast<int>(kSignals[type].size()))
        page.device().SetCode(page.Channel(), static_cast<uint16_t>((type + 1) * 100 + signal));
    return {};
}

bool Choosing(const InputPage& page) { return !page.Steps().Copying(); }
bool Copying(const InputPage& page) { return page.Steps().Copying(); }

// Tells the two rules apart by function address: Choosing greys a button out during a copy,
// Copying hides it outside one. Any other rule would be dropped.
Row Button(int id, int row, int column, cfg::Outcome (*press)(InputPage&), bool (*rule)(const InputPage&)) {
    Row button{.id = id, .kind = ControlKind::Button, .text = id, .row = row, .column = column, .press = press};
    if (rule == Choosing) button.enabled = rule;
    if (rule == Copying) button.visible = rule;
    return button;
}

}  // namespace

numedit::NumEditForm InputPage::FormOf(cfg::PluginLanguage) { return numedit::kDefaultForm; }

std::vector<Row> InputPage::RowsOf() {
    return {
        {.id = kChannelCombo,
         .kind = ControlKind::Combo,
         .label = kChannelCombo,
         .row = 0,
         .enabled = Choosing,
         .select = cfg::SelectChannel<InputPage>},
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
        Button(kLast, 3, 0, cfg::StepChannel<InputPage, -1>, Choosing),
        Button(kNext, 3, 1, cfg::StepChannel<InputPage, 1>, Choosing),
        Button(kCopyTo, 4, 1, cfg::StartCopy<InputPage>, Choosing),
        {.id = kCopyList,
         .kind = ControlKind::CheckList,
         .text = text::kChannel,
         .row = 0,
         .column = 3,
         .width = 110,
         .visible = Copying},
        Button(kSelectAll, 1, 3, cfg::CheckAllCopies<InputPage, true>, Copying),
        Button(kReverse, 2, 3, cfg::CheckAllCopies<InputPage, false>, Copying),
        Button(kOk, 3, 3, cfg::FinishCopy<InputPage, true>, Copying),
        Button(kCancel, 4, 3, cfg::FinishCopy<InputPage, false>, Copying),
    };
}

cfg::Outcome InputPage::CheckItem(int id, int item, bool checked) {
    if (id == kCopyList) steps_.Check(item, checked);
    return {};
}

std::vector<int> InputPage::CopyCandidates() const {
    std::vector<int> channels(static_cast<std::size_t>(ChannelCount()));
    std::iota(channels.begin(), channels.end(), 0);
    return channels;
}

// The code is read once, before the loop, so it makes no difference whether the shown channel is
// among the targets.
void InputPage::CopyTo(const std::vector<int>& channels) {
    const uint16_t code = device().Code(Channel());
    for (int c : channels) device().SetCode(c, code);
}

void InputPage::Show(cfg::PageView& view) const {
    const int channels = device().Channels();
    const std::string prefix(Texts().Text(text::kChannel));
    const auto number = [](int c) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", c + 1);
        return std::string(text);
    };
    steps_.Show(
        view, kChannelCombo, kCopyList, channels, [&](int c) { return prefix + number(c); }, number);

    cfg::ControlView& type = view[kTypeCombo];
    const auto types = Texts().List(text::kTypeList);
    type.items.assign(types.begin(), types.end());
    cfg::ControlView& signal = view[kSignalCombo];
    // Without channels there is no code to read; the types stay listed, with none selected and no
    // signals.
    if (channels == 0) return;
    const uint16_t code = device().Code(Channel());
    int t = 0, s = 0;
    if (Split(code, t, s)) {
        type.selection = t;
        signal.items.assign(kSignals[t].begin(), kSignals[t].end());
        signal.selection = s;
    } else {
        // A code no type has is shown for what it is and kept as it is.
        char unknown[64];
        // The text serves as the printf format, so each language's kUnknown must hold exactly one
        // %u.
        std::snprintf(unknown, sizeof unknown, std::string(Texts().Text(text::kUnknown)).c_str(), code);
        signal.items = {unknown};
        signal.selection = 0;
    }
}

}  // namespace zm44744
