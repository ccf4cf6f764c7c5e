/*
 * Turns one input channel block of the image into a page view and writes the user's changes back.
 * View() builds a fresh PageView from the stored bytes on each call. Edit, Select, Press and
 * CheckItem route a control id to a handler, and a handler that refuses its input returns a
 * message in the Outcome. Writes go through cfg::EditBlock or the field binder with a callback
 * that sets the channel's changed mark. The current channel and the copy list are the only state
 * kept here, and while the copy list is open the editing handlers do nothing.
 */
#include "input_page_logic.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "k04_signal_table.h"
#include "k04t77x_fields.h"
#include "numedit/num_text.h"
#include "numedit/range_check.h"
#include "page_form.h"
#include "text_ids.h"

namespace k04t77x {
namespace {

using namespace input_ids;
using cfg::FieldDesc;
using cfg::FieldShow;
using cfg::FieldType;

// The fields that need no rule beyond their descriptor.
constexpr FieldDesc kFields[] = {
    {.controlId = kTag,
     .offset = offsetof(InputChannelBlock, tag),
     .type = FieldType::Text,
     .show = FieldShow::Text,
     .bytes = 48,
     .columns = 24},
    {.controlId = kUnit,
     .offset = offsetof(InputChannelBlock, unit),
     .type = FieldType::Text,
     .show = FieldShow::Text,
     .bytes = 24,
     .columns = 12},
    {.controlId = kBurnout,
     .offset = offsetof(InputChannelBlock, burnout),
     .type = FieldType::U16,
     .show = FieldShow::Option,
     .optionsId = text::kBurnout},
    {.controlId = kSqrt,
     .offset = offsetof(InputChannelBlock, squareRoot),
     .type = FieldType::U16,
     .show = FieldShow::Check},
    {.controlId = kFilter,
     .offset = offsetof(InputChannelBlock, filter),
     .type = FieldType::U16,
     .show = FieldShow::Number,
     .decimals = 1,
     .minimum = 0,
     .maximum = 9.9},
    {.controlId = kCut,
     .offset = offsetof(InputChannelBlock, smallSignalCut),
     .type = FieldType::U16,
     .show = FieldShow::Number,
     .decimals = 1,
     .minimum = 0,
     .maximum = 10},
};

// The 23 controls that editing a channel uses, and the five of the copy list.
constexpr int kEditControls[] = {kType,   kSignal, kChannel,   kLast,       kNext,     kTag,       kUnit,    kDecimals,
                                 kK,      kB,      kSignalLow, kSignalHigh, kScaleLow, kScaleHigh, kBurnout, kSqrt,
                                 kFilter, kCut,    kVacuum,    kFormula,    kC,        kVacuumK,   kCopy};
constexpr int kCopyControls[] = {kCopyList, kSelectAll, kReverse, kCopyOk, kCopyCancel};
// What a digital channel does not use.
constexpr int kUnusedByDi[] = {kSignalLow, kSignalHigh, kUnit, kDecimals, kK, kB, kCut, kBurnout, kSqrt, kFilter};

// These limits are in displayed units, not stored ones. 999999 with 4 decimals would be stored as
// 9999990000, which exceeds 32 bits, so the handlers also call FitsStored after scaling.
constexpr double kScaleMin = -9999, kScaleMax = 999999;
constexpr double kExponentMin = -9, kExponentMax = 9;
constexpr double kVacuumMin = 0, kVacuumMax = 60000;
constexpr int kMaxShownDecimals = 9;  // a larger stored count is no number of decimals

// Turns a stored integer into the displayed number: 1234 with 2 decimals gives 12.34.
double Scaled(std::int64_t value, int decimals) {
    return static_cast<double>(value) / static_cast<double>(cfg::PowerOfTen(decimals));
}

// Decimal counts read from a block are untrusted numbers, so they are limited before they serve as
// a power of ten: a stored 12 is used as 9.
int ShownDecimals(int stored) { return std::clamp(stored, 0, kMaxShownDecimals); }

// Pads to four digits, so channel 7 reads "0007".
std::string Channel(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

// Digits after the point, and digits before it (at least 1), of a typed number.
void CountDigits(std::string_view text, int& after, int& before) {
    // "12.50" gives before 2 and after 2, as trailing zeros count; ".5" gives before 1 through the
    // minimum below. Without a point, substr(0, npos) takes the whole text. Signs are not counted.
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    before = static_cast<int>(std::count_if(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; }));
    const std::string_view tail = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    after = static_cast<int>(std::count_if(tail.begin(), tail.end(), [](char c) { return c >= '0' && c <= '9'; }));
    before = std::max(before, 1);
}

}  // namespace

// The image and the texts are kept by reference and must outlive this object.
InputPageLogic::InputPageLogic(K04T77xImage& image, const cfg::TextTable& texts)
    : image_(image), texts_(texts), binder_(kFields, PageForm(texts.language), texts) {}

// Counts held blocks rather than index entries. With blocks 0, 1 and 3 held the count is 2,
// because it stops at the first gap, so slots 0 to count - 1 can all be shown.
int InputPageLogic::ChannelCount() const { return HeldInputCount(image_); }

// A writable window onto the current block itself, not a copy. The method can be const because
// image_ is a reference.
std::span<std::uint8_t> InputPageLogic::Bytes() const {
    return {reinterpret_cast<std::uint8_t*>(&image_.inputs[current_]), sizeof(InputChannelBlock)};
}

// The result is dropped because the public handlers have checked for a held channel before a write
// gets here.
void InputPageLogic::Mark() const { MarkInputChanged(image_, current_); }

int InputPageLogic::Decimals() const { return ShownDecimals(Block().decimals.get()); }

bool InputPageLogic::IsDi() const { return Block().channelType.get() == kChannelTypeDi; }

// Later steps override earlier ones: the binder loads the plain fields first, then the signal
// type, the channel type and the vacuum setting adjust texts and enabled flags. Moving the
// digital-channel step ahead of the others could let them undo it.
cfg::PageView InputPageLogic::View() const {
    cfg::PageView view;
    const int count = ChannelCount();
    // Opening the copy list disables all editing controls, which matches the copying_ checks in
    // the handlers.
    for (int id : kEditControls) view[id].enabled = count > 0 && !copying_;
    for (int id : kCopyControls) view[id].visible = copying_;
    auto& channels = view[kChannel];
    for (int i = 0; i < count; ++i) channels.items.push_back(Channel(image_.index[i].number.get()));
    if (count == 0) {
        // No channel: nothing to show and nothing that could be edited.
        for (int id : {kCLabel, kVacuumKLabel, kFormula, kC, kVacuumK}) view[id].visible = false;
        return view;
    }
    channels.selection = current_;

    const InputChannelBlock& block = Block();
    const std::span<const std::uint8_t> bytes = Bytes();
    // Fills the controls listed in kFields. The remaining ones depend on the index kind, the
    // signal type or the vacuum setting and are built by hand below.
    binder_.Load(bytes, view);

    // The kind comes from the index entry and limits which channel types are offered; the type
    // itself is stored in the block.
    const int kind = image_.index[current_].kind.get();
    const int type = block.channelType.get();
    auto& types = view[kType];
    const auto typeNames = texts_.List(text::kChannelTypes);
    const auto offered = KindChannelTypes(kind);
    // A missing name still adds an empty item, so item positions keep matching the offered list.
    for (int t : offered) types.items.emplace_back(t < static_cast<int>(typeNames.size()) ? typeNames[t] : "");
    // Kind 0 offers types 0 to 5 in order, so the type number is also the item position; a stored
    // type 8 selects nothing.
    if (kind == 0) {
        types.selection = type < static_cast<int>(offered.size()) ? type : -1;
    } else {
        // The other known kinds offer a single type, which is shown as selected whatever type the
        // block stores.
        types.selection = offered.empty() ? -1 : 0;
    }

    const int code = block.signalType.get();
    auto& signals = view[kSignal];
    // Items keep the order of ChannelTypeSignals, because SetSignal looks the chosen position up
    // in the same list.
    const auto codes = ChannelTypeSignals(type);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        signals.items.emplace_back(FindSignal(codes[i]).name);
        if (codes[i] == code) signals.selection = static_cast<int>(i);
    }

    // An unknown code yields an all-zero row, so the decimals list then offers only "0".
    const SignalTypeInfo& signal = FindSignal(code);
    const int d = Decimals();
    auto& decimals = view[kDecimals];
    for (int i = 0; i <= signal.maxDecimals; ++i) decimals.items.push_back(std::to_string(i));
    // A stored count above what the signal type allows selects nothing instead of a wrong item.
    decimals.selection = d <= signal.maxDecimals ? d : -1;

    const auto& form = binder_.form();
    // The signal ends use the decimals of the signal type, while the scale ends below use the
    // block's own count. A stored 4000 with 3 decimals reads 4.000.
    const int sd = ShownDecimals(signal.signalDecimals);
    view[kSignalLow].text = numedit::ValueText(Scaled(block.signalLow.get(), sd), sd, form);
    view[kSignalHigh].text = numedit::ValueText(Scaled(block.signalHigh.get(), sd), sd, form);
    // The ends of these two types are shown but closed to editing; SetSignal fills them from the
    // signal table.
    if (type == kChannelTypeTc || type == kChannelTypeRtd) {
        view[kSignalLow].enabled = view[kSignalHigh].enabled = false;
    }

    const int vacuum = block.vacuumAlgorithm.get();
    // What the two scale fields mean depends on the vacuum setting: plain values at 0, exponents
    // otherwise. SetScaleEnd makes the same distinction when it reads the text back.
    const std::pair<int, std::int32_t> ends[] = {{kScaleLow, block.scaleLow.get()},
                                                 {kScaleHigh, block.scaleHigh.get()}};
    for (auto [id, value] : ends) {
        // The stored value as it is, also an exponent outside the range that
        // editing allows.
        view[id].text =
            vacuum == 0 ? numedit::ValueText(Scaled(value, d), d, form) : numedit::ExponentText(Scaled(value, d), d);
    }
    // k carries its own decimals, but b shares those of the scale. That is why SetDecimals
    // rescales b and leaves k alone.
    const int kd = ShownDecimals(block.kDecimals.get());
    view[kK].text = numedit::ValueText(Scaled(block.k.get(), kd), kd, form);
    view[kB].text = numedit::ValueText(Scaled(block.b.get(), d), d, form);

    if (IsDi()) {
        for (int id : kUnusedByDi) view[id].enabled = false;
    }

    auto& vacuumCombo = view[kVacuum];
    const auto vacuumNames = texts_.List(text::kVacuum);
    vacuumCombo.items.assign(vacuumNames.begin(), vacuumNames.end());
    vacuumCombo.selection = vacuum < static_cast<int>(vacuumNames.size()) ? vacuum : -1;
    // Only algorithm 1 shows the formula and its two values. Their texts are filled in either way.
    for (int id : {kCLabel, kVacuumKLabel, kFormula, kC, kVacuumK}) view[id].visible = vacuum == 1;
    const int cd = ShownDecimals(block.cDecimals.get());
    const int vkd = ShownDecimals(block.vacuumKDecimals.get());
    view[kC].text = numedit::ValueText(Scaled(block.vacuumC.get(), cd), cd, form);
    view[kVacuumK].text = numedit::ValueText(Scaled(block.vacuumK.get(), vkd), vkd, form);

    if (copying_) {
        auto& list = view[kCopyList];
        // Items and checks run parallel to copyChannels_, so item i stands for the channel in
        // copyChannels_[i], not for channel i.
        for (int channel : copyChannels_) list.items.push_back(Channel(image_.index[channel].number.get()));
        list.checks = copyChecks_;
    }
    return view;
}

// Without a held channel, or with the copy list open, the text is ignored and no message is
// returned. Controls not listed here are ignored too.
cfg::Outcome InputPageLogic::Edit(int id, std::string_view text) {
    if (ChannelCount() == 0 || copying_) return {};
    switch (id) {
        case kTag:
        case kUnit:
        case kFilter:
        case kCut: return binder_.StoreText(id, text, Bytes(), [this] { Mark(); });
        case kSignalLow:
        case kSignalHigh: return SetSignalEnd(id, text);
        case kScaleLow:
        case kScaleHigh: return SetScaleEnd(id, text);
        case kK: return SetK(text);
        case kB: return SetB(text);
        case kC:
        case kVacuumK: return SetVacuumValue(id, text);
        default: return {};
    }
}

// Choosing a channel only moves current_ and writes nothing; the other cases edit the current
// block.
cfg::Outcome InputPageLogic::Select(int id, int index) {
    const int count = ChannelCount();
    if (count == 0 || copying_) return {};
    switch (id) {
        case kChannel:
            if (index >= 0 && index < count) current_ = index;
            return {};
        case kType: return SetChannelType(index);
        case kSignal: return SetSignal(index);
        case kDecimals: return SetDecimals(index);
        case kBurnout:
        case kSqrt: return binder_.StoreIndex(id, index, Bytes(), [this] { Mark(); });
        case kVacuum: return SetVacuumAlgorithm(index);
        default: return {};
    }
}

cfg::Outcome InputPageLogic::Press(int id) {
    const int count = ChannelCount();
    if (count == 0) return {};
    switch (id) {
        // Stepping stops at the first and the last channel and does not wrap round.
        case kLast:
            if (!copying_ && current_ > 0) --current_;
            break;
        case kNext:
            if (!copying_ && current_ + 1 < count) ++current_;
            break;
        // A second press while the list is open is ignored; rebuilding the list would lose the
        // checks already set.
        case kCopy: {
            if (copying_) break;
            copyChannels_.clear();
            // Only channels of the same index kind are candidates, since the kind decides which
            // channel types a channel may have. If there are none, the list opens empty.
            const auto kind = image_.index[current_].kind.get();
            for (int i = 0; i < count; ++i) {
                if (i != current_ && image_.index[i].kind.get() == kind) copyChannels_.push_back(i);
            }
            copyChecks_.assign(copyChannels_.size(), false);
            copying_ = true;
            break;
        }
        case kSelectAll: std::fill(copyChecks_.begin(), copyChecks_.end(), true); break;
        case kReverse: std::fill(copyChecks_.begin(), copyChecks_.end(), false); break;
        // Copies only while the list is open, then closes it. CopyToChecked relies on current_
        // still being the channel the list was built for, which holds because channel changes are
        // blocked meanwhile.
        case kCopyOk:
            if (copying_) CopyToChecked();
            copying_ = false;
            break;
        case kCopyCancel: copying_ = false; break;
        default: break;
    }
    return {};
}

cfg::Outcome InputPageLogic::CheckItem(int id, int item, bool checked) {
    // The item number comes from the caller, so one outside the list is ignored.
    if (id == kCopyList && copying_ && item >= 0 && item < static_cast<int>(copyChecks_.size())) {
        copyChecks_[static_cast<std::size_t>(item)] = checked;
    }
    return {};
}

// Reports true when a scale end holds exponents and the text has lost its exponent form. Nothing
// is stored here.
bool InputPageLogic::TextChanged(int id, std::string_view text) {
    if ((id != kScaleLow && id != kScaleHigh) || ChannelCount() == 0) return false;
    return Block().vacuumAlgorithm.get() != 0 && !numedit::IsExponentText(text);
}

// Picks the type from the index kind's list and resets the signal to the first one of that type,
// also when the chosen type is the one already stored. Choosing thermocouple, type 3, thus sets
// signal code 500 with its default ranges.
cfg::Outcome InputPageLogic::SetChannelType(int index) {
    const auto offered = KindChannelTypes(image_.index[current_].kind.get());
    if (offered.empty()) return {};
    // With several types offered, the position is the type number, and a position outside the list
    // falls back to 0. With a single one, index has no say.
    const int type =
        offered.size() > 1 ? (index >= 0 && index < static_cast<int>(offered.size()) ? index : 0) : offered.front();
    cfg::Outcome outcome;
    // The type has to be set before SetSignal(0), which reads it from the block to find its codes.
    // The outer EditBlock spans both changes.
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            Block().channelType.set(static_cast<std::uint16_t>(type));
            outcome = SetSignal(0);
        });
    return outcome;
}

// Takes a position in the current type's list, not a signal code. Replaces the decimals and both
// pairs of ends with the table's defaults, while k and b stay as they are.
cfg::Outcome InputPageLogic::SetSignal(int index) {
    const auto codes = ChannelTypeSignals(Block().channelType.get());
    if (index < 0 || index >= static_cast<int>(codes.size())) return {};
    const SignalTypeInfo& signal = FindSignal(codes[static_cast<std::size_t>(index)]);
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            InputChannelBlock& block = Block();
            block.signalType.set(static_cast<std::uint16_t>(signal.code));
            block.decimals.set(static_cast<std::uint16_t>(signal.scaleDecimals));
            // The casts lose nothing: the largest value in the signal table is 23100, below the
            // 16-bit limit of 32767.
            block.signalLow.set(static_cast<std::int16_t>(signal.signalLow));
            block.signalHigh.set(static_cast<std::int16_t>(signal.signalHigh));
            block.scaleLow.set(signal.scaleLow);
            block.scaleHigh.set(signal.scaleHigh);
        });
    return {};
}

// Keeps the displayed values when the number of decimals changes. Going from 2 to 3 decimals turns
// a stored 1234 (12.34) into 12340; going from 2 to 1 gives 123 (12.3).
cfg::Outcome InputPageLogic::SetDecimals(int n) {
    if (n < 0 || n > FindSignal(Block().signalType.get()).maxDecimals) return {};
    const int o = Decimals();
    InputChannelBlock& block = Block();
    // Same values in the new decimals: truncated towards zero when fewer.
    auto rescale = [&](std::int64_t v) { return n >= o ? v * cfg::PowerOfTen(n - o) : v / cfg::PowerOfTen(o - n); };
    // All three results are worked out in 64 bits and checked before the first write, so a refusal
    // leaves the block unchanged. A stored 3000000 moved from 0 to 3 decimals becomes 3000000000
    // and is refused.
    const std::int64_t low = rescale(block.scaleLow.get());
    const std::int64_t high = rescale(block.scaleHigh.get());
    const std::int64_t b = rescale(block.b.get());
    for (std::int64_t v : {low, high, b}) {
        if (!cfg::FitsStored(FieldType::S32, v)) {
            return {binder_.RangeMessage(kScaleMin, kScaleMax, o)};
        }
    }
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            block.scaleLow.set(static_cast<std::int32_t>(low));
            block.scaleHigh.set(static_cast<std::int32_t>(high));
            block.b.set(static_cast<std::int32_t>(b));
            block.decimals.set(static_cast<std::uint16_t>(n));
        });
    return {};
}

// The allowed range is that of the signal type, not a fixed one.
cfg::Outcome InputPageLogic::SetSignalEnd(int id, std::string_view text) {
    const SignalTypeInfo& signal = FindSignal(Block().signalType.get());
    const int sd = ShownDecimals(signal.signalDecimals);
    const double a = Scaled(signal.signalLow, sd), z = Scaled(signal.signalHigh, sd);
    std::string message;
    // Taking the minimum and maximum gives a proper range even if a table row had its ends the
    // other way round.
    if (!numedit::CheckRange(binder_.form(), text, {true, std::min(a, z), std::max(a, z), sd}, message)) {
        return {message};
    }
    // The range check works on the displayed number; this second check is on the stored form,
    // which has 16 bits. With 3 decimals, 4.5 becomes 4500.
    const auto fixed = cfg::FixedPoint(numedit::GetValue(text), sd);
    if (!fixed || !cfg::FitsStored(FieldType::S16, *fixed)) {
        return {binder_.RangeMessage(std::min(a, z), std::max(a, z), sd)};
    }
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] { (id == kSignalLow ? Block().signalLow : Block().signalHigh).set(static_cast<std::int16_t>(*fixed)); });
    return {};
}

// Reads the text as a plain number when the vacuum setting is 0 and as an exponent otherwise, then
// stores either kind with the block's decimals.
cfg::Outcome InputPageLogic::SetScaleEnd(int id, std::string_view text) {
    InputChannelBlock& block = Block();
    const int d = Decimals();
    std::string message;
    double number = 0;
    if (block.vacuumAlgorithm.get() == 0) {
        // A digital channel only has the states 0 and 1.
        const double low = IsDi() ? 0 : kScaleMin, high = IsDi() ? 1 : kScaleMax;
        if (!numedit::CheckRange(binder_.form(), text, {true, low, high, d}, message)) return {message};
        number = numedit::GetValue(text);
    } else {
        if (!numedit::CheckExponentRange(binder_.form(), text, {true, kExponentMin, kExponentMax, d}, message)) {
            return {message};
        }
        // The exponent starts after a prefix of four characters. substr(4) throws on a shorter
        // text, so the check above has to come first.
        number = numedit::GetValue(text.substr(4));
    }
    const auto fixed = cfg::FixedPoint(number, d);
    if (!fixed || !cfg::FitsStored(FieldType::S32, *fixed)) return {binder_.RangeMessage(kScaleMin, kScaleMax, d)};
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            auto& end = id == kScaleLow ? block.scaleLow : block.scaleHigh;
            auto& other = id == kScaleLow ? block.scaleHigh : block.scaleLow;
            end.set(static_cast<std::int32_t>(*fixed));
            // A digital channel's ends are each other's logical negation.
            if (IsDi()) other.set(*fixed == 0 ? 1 : 0);
        });
    return {};
}

// The decimals already stored serve only for the range check. The new count comes from the typed
// text, and SetInputK stores value and count together.
cfg::Outcome InputPageLogic::SetK(std::string_view text) {
    std::string message;
    const int shown = ShownDecimals(Block().kDecimals.get());
    if (!numedit::CheckRange(binder_.form(), text, {true, kScaleMin, kScaleMax, shown}, message)) {
        return {message};
    }
    // Carries the result out of the lambda, so that the message can be made after EditBlock has
    // returned.
    bool stored = true;
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] { stored = SetInputK(Block(), numedit::GetValue(text), numedit::GetDecimals(text)); });
    // k is 16 bits: a value that does not fit even without decimals is refused.
    if (!stored) return {binder_.RangeMessage(-32768, 32767, 0)};
    return {};
}

// Stored with the decimals of the scale, so b has to be read and rescaled together with the scale
// ends.
cfg::Outcome InputPageLogic::SetB(std::string_view text) {
    const int d = Decimals();
    std::string message;
    if (!numedit::CheckRange(binder_.form(), text, {true, kScaleMin, kScaleMax, d}, message)) return {message};
    const auto fixed = cfg::FixedPoint(numedit::GetValue(text), d);
    if (!fixed || !cfg::FitsStored(FieldType::S32, *fixed)) return {binder_.RangeMessage(kScaleMin, kScaleMax, d)};
    cfg::EditBlock(
        Bytes(), [this] { Mark(); }, [&] { Block().b.set(static_cast<std::int32_t>(*fixed)); });
    return {};
}

// The names in the text table define how many algorithms can be chosen. Only a change from 0 to
// another algorithm adjusts the scale; going back to 0 leaves the ends as they are.
cfg::Outcome InputPageLogic::SetVacuumAlgorithm(int algorithm) {
    if (algorithm < 0 || algorithm >= static_cast<int>(texts_.List(text::kVacuum).size())) return {};
    InputChannelBlock& block = Block();
    const int d = Decimals();
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            if (block.vacuumAlgorithm.get() == 0 && algorithm != 0) {
                // The scale now holds exponents: ends outside -9 .. 9 are brought in.
                const std::int64_t limit = 9 * cfg::PowerOfTen(d);
                // With 1 decimal the limit is 90, so a high end of 1000 becomes 90, while a low
                // end of 0 stays. A low end outside on either side goes to -90. The casts cannot
                // overflow, because the limit is stored only when a 32-bit value lies beyond it.
                const auto outside = [limit](std::int64_t v) { return v < -limit || v > limit; };
                if (outside(block.scaleLow.get())) block.scaleLow.set(static_cast<std::int32_t>(-limit));
                if (outside(block.scaleHigh.get())) block.scaleHigh.set(static_cast<std::int32_t>(limit));
            }
            block.vacuumAlgorithm.set(static_cast<std::uint16_t>(algorithm));
        });
    return {};
}

// The decimals stored so far serve only for the range check and are then replaced by a count
// derived from the typed digits.
cfg::Outcome InputPageLogic::SetVacuumValue(int id, std::string_view text) {
    InputChannelBlock& block = Block();
    const int shown = ShownDecimals(id == kC ? block.cDecimals.get() : block.vacuumKDecimals.get());
    std::string message;
    if (!numedit::CheckRange(binder_.form(), text, {true, kVacuumMin, kVacuumMax, shown}, message)) return {message};
    int after = 0, before = 0;
    // "12.5" keeps 1 decimal, "123.45" keeps 2 and "1.2345" is cut to 3. "12345.6" has five digits
    // before the point and keeps none.
    CountDigits(text, after, before);
    // Five significant digits at most, and never more than 3 decimals; fewer
    // still when the value would not fit 16 bits.
    const int decimals = after + before < 5 ? std::min(after, 3) : before > 4 ? 0 : std::min(5 - before, 3);
    bool stored = true;
    cfg::EditBlock(
        Bytes(), [this] { Mark(); },
        [&] {
            const double value = numedit::GetValue(text);
            stored = id == kC ? SetVacuumC(block, value, decimals) : SetVacuumK(block, value, decimals);
        });
    if (!stored) return {binder_.RangeMessage(kVacuumMin, 65535, 0)};
    return {};
}

// Copies everything from the unit field to the end of the block, so whatever lies before it stays
// the target's own. Reordering InputChannelBlock would therefore change what gets copied.
void InputPageLogic::CopyToChecked() {
    constexpr std::size_t from = offsetof(InputChannelBlock, unit);
    const auto source = Bytes();
    for (std::size_t i = 0; i < copyChannels_.size(); ++i) {
        const int channel = copyChannels_[i];
        // The source is the live current block, so it must not be one of its own targets.
        if (!copyChecks_[i] || channel == current_) continue;
        const std::span<std::uint8_t> target{reinterpret_cast<std::uint8_t*>(&image_.inputs[channel]),
                                             sizeof(InputChannelBlock)};
        // Each target is marked under its own channel number; Mark() would mark the source
        // instead.
        cfg::EditBlock(
            target, [this, channel] { MarkInputChanged(image_, channel); },
            [&] { std::copy(source.begin() + from, source.end(), target.begin() + from); });
    }
}

}  // namespace k04t77x
