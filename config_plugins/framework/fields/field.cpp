#include "field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numedit/num_text.h"
#include "numedit/range_check.h"
#include "platform/byte_order.h"
#include "platform/codepage.h"
#include "scaled_value.h"
#include "utf8_field.h"

namespace cfg {
namespace {

using platform::LoadLe;
using platform::StoreLe;

constexpr int kMaxShownDecimals = 3;
constexpr std::string_view kExponentPrefix = "1.0E";
constexpr double kFloatMax = std::numeric_limits<float>::max();

std::int64_t LoadStored(const std::uint8_t* p, Stored type) {
    switch (type) {
        case Stored::U8: return *p;
        case Stored::S8: return static_cast<std::int8_t>(*p);
        case Stored::U16: return LoadLe<std::uint16_t>(p);
        case Stored::S16:
        case Stored::Scaled: return LoadLe<std::int16_t>(p);
        case Stored::U32: return LoadLe<std::uint32_t>(p);
        case Stored::S32: return LoadLe<std::int32_t>(p);
        case Stored::F32: return static_cast<std::int64_t>(LoadLe<float>(p));
        case Stored::Text: break;
    }
    return 0;
}

void PutStored(std::uint8_t* p, Stored type, std::int64_t value) {
    switch (type) {
        case Stored::U8:
        case Stored::S8: *p = static_cast<std::uint8_t>(value); break;
        case Stored::U16:
        case Stored::S16:
        case Stored::Scaled: StoreLe(p, static_cast<std::uint16_t>(value)); break;
        case Stored::U32:
        case Stored::S32: StoreLe(p, static_cast<std::uint32_t>(value)); break;
        case Stored::F32: StoreLe(p, static_cast<float>(value)); break;
        case Stored::Text: break;
    }
}

std::int64_t BitMask(const Field& field) { return (std::int64_t{1} << field.bits) - 1; }

bool FitsField(const Field& field, std::int64_t value) {
    return field.bits > 0 ? value >= 0 && value <= BitMask(field) : FitsStored(field.type, value);
}

// The most decimals a count kept beside a value says under the row's rule:
// what an entry keeps at most, and what a page shows.
int MostDecimals(TypedDecimals rule) {
    switch (rule) {
        case TypedDecimals::kFractionUpToFour: return kMostTypedDecimals;
        case TypedDecimals::kTypedUncapped: return kMostKeptDecimals;
        case TypedDecimals::kKept:
        case TypedDecimals::kTyped:
        case TypedDecimals::kFiveDigits: break;
    }
    return kMaxShownDecimals;
}

// The field's limits as numbers with `decimals` decimals.
Range StoredLimits(const Field& field, int decimals) {
    double low = 0, high = 0;
    if (field.bits > 0) {
        high = static_cast<double>(BitMask(field));
    } else {
        switch (field.type) {
            case Stored::U8: high = 255; break;
            case Stored::S8: low = -128, high = 127; break;
            case Stored::U16: high = 65535; break;
            case Stored::S16:
            case Stored::Scaled: low = -32768, high = 32767; break;
            case Stored::U32: high = 4294967295.0; break;
            case Stored::S32: low = -2147483648.0, high = 2147483647.0; break;
            // A float holds the value itself, whatever the decimals shown.
            case Stored::F32: return {-kFloatMax, kFloatMax};
            case Stored::Text: break;
        }
    }
    const double scale = static_cast<double>(PowerOfTen(decimals));
    return {low / scale, high / scale};
}

Field DecimalsField(const Field& field) {
    return {.type = field.decimalsType, .offset = field.decimalsAt, .record = field.record};
}

// The digits of a typed number before its point (at least 1).
int WholeDigitCount(std::string_view text) {
    const std::string_view whole = text.substr(0, text.find('.'));
    return std::max(
        1, static_cast<int>(std::count_if(whole.begin(), whole.end(), [](char c) { return c >= '0' && c <= '9'; })));
}

int DecimalsOfEntry(TypedDecimals rule, std::string_view text) {
    const int after = EntryDecimals(text);
    switch (rule) {
        case TypedDecimals::kKept: break;
        case TypedDecimals::kTyped:
        case TypedDecimals::kTypedUncapped:
        case TypedDecimals::kFractionUpToFour: return std::min(after, MostDecimals(rule));
        case TypedDecimals::kFiveDigits: {
            const int before = WholeDigitCount(text);
            if (after + before < 5) return std::min(after, kMaxShownDecimals);
            return before > 4 ? 0 : std::min(5 - before, kMaxShownDecimals);
        }
    }
    return 0;
}

// A scaled value keeps the decimals typed (at most four where the field says
// so) and is held to the row's range, or else to what fits.
Outcome StoreScaled(std::span<std::uint8_t> record, const Resolved& row, std::string_view text,
                    const numedit::NumEditForm& form, const NumberCheck& check) {
    const ScaledEntry entry{
        .mostDecimals = row.field.typed == TypedDecimals::kFractionUpToFour ? kMostTypedDecimals : -1,
        .lowest = row.range.minimum,
        .highest = row.range.maximum};
    const std::optional<ScaledValue> scaled = ParseScaled(text, entry);
    if (!scaled) {
        const bool held = entry.lowest < entry.highest;
        // A finite number below 1 is refused only as too fine to be stored as
        // anything but 0: the limits then show the most decimals it may have.
        const std::optional<double> typed = EntryValue(text);
        const int decimals = typed && std::abs(*typed) < 1 ? MostScaledDecimals(entry) : 0;
        return {RangeMessage(form, held ? entry.lowest : -32768.0, held ? entry.highest : 32767.0, decimals)};
    }
    if (check) {
        if (std::string refused = check(ScaledValueToFloat(*scaled)); !refused.empty()) return {refused};
    }
    WriteScaled(record.subspan(row.field.offset), *scaled);
    return {};
}

double AwayFromZero(double value, double bias) { return value < 0 ? value - bias : value + bias; }

// value × 10^decimals moved `bias` away from zero and truncated toward zero.
// The bias is never more than a tenth of the last decimal kept: one meant for
// a few decimals would change a digit of many.
double Truncated(double value, int decimals, double bias) {
    const double scale = std::pow(10.0, decimals);
    return std::trunc(AwayFromZero(value, std::min(bias, 0.1 / scale)) * scale);
}

// The lowest and the highest integer an entry stores: what the field's bytes
// hold, or what a held row holds those to.
Range IntegerLimits(const Resolved& row) {
    const Range limits = StoredLimits(row.field, 0);
    if (!row.hold) return limits;
    return {static_cast<double>(row.hold(static_cast<std::int64_t>(limits.minimum))),
            static_cast<double>(row.hold(static_cast<std::int64_t>(limits.maximum)))};
}

// The message of an entry refused for the field's limits, shown with
// `decimals` decimals.
std::string IntegerLimitsMessage(const Resolved& row, const numedit::NumEditForm& form, int decimals) {
    const Range limits = IntegerLimits(row);
    const auto scale = static_cast<double>(PowerOfTen(decimals));
    return RangeMessage(form, limits.minimum / scale, limits.maximum / scale, decimals);
}

// The limits an entry is refused with when the field cannot hold it: what the
// field's bytes hold, or a held row's limits, with the decimals shown (none
// where the decimals are the entry's own).
std::string LimitsMessage(const Resolved& row, const numedit::NumEditForm& form) {
    const int shown = row.field.typed == TypedDecimals::kKept ? row.decimals : 0;
    if (row.field.type == Stored::F32) {
        const Range limits = StoredLimits(row.field, shown);
        return RangeMessage(form, limits.minimum, limits.maximum, shown);
    }
    return IntegerLimitsMessage(row, form, shown);
}

bool ScaledHeld(const Resolved& row) {
    return row.field.type == Stored::Scaled && row.range.minimum < row.range.maximum;
}

// Whether a held row would store the value as another: nearer zero, as one
// with more digits than its limits have room for.
bool HeldNearerZero(std::int64_t exact, std::int64_t held) {
    return exact > 0 ? held >= 0 && held < exact : held <= 0 && held > exact;
}

bool NumberOutside(std::span<const std::uint8_t> record, const Resolved& row) {
    const Field& field = row.field;
    // A count of decimals beside the value that no entry keeps.
    if (field.typed != TypedDecimals::kKept && field.decimalsAt != kNoField &&
        ReadInteger(record, DecimalsField(field)) > MostDecimals(field.typed))
        return true;
    if (row.hold && field.type != Stored::F32 && field.type != Stored::Scaled) {
        const std::int64_t stored = ReadInteger(record, field);
        return row.hold(stored) != stored;
    }
    const Range& range = row.range;
    if (!(range.minimum < range.maximum)) return false;
    const double stored = ReadNumber(record, field);
    if (field.type == Stored::F32) return stored < range.minimum || stored > range.maximum;
    // In stored units, as an entry of the limits would be stored (a held
    // range is in stored units already).
    const auto scale = ScaledHeld(row) ? 1.0 : static_cast<double>(PowerOfTen(row.decimals));
    return stored < std::round(range.minimum * scale) || stored > std::round(range.maximum * scale);
}

// Whether the text shown, stored again, gives other bytes up to and with the
// ending zero (what follows it says nothing): malformed or foreign
// characters, no room for the zero, more than the field's columns.
bool TextOutside(std::span<const std::uint8_t> record, const Field& field, const std::string& shown) {
    const auto bytes = record.subspan(field.offset, field.bytes);
    std::vector<std::uint8_t> again(bytes.size());
    if (field.encoding == TextEncoding::Gbk) {
        platform::WriteGbkField(shown, reinterpret_cast<char*>(again.data()), again.size());
    } else {
        WriteUtf8Field(shown, again, field.columns);
    }
    const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const auto said = zero == bytes.end() ? zero : zero + 1;
    return !std::equal(bytes.begin(), said, again.begin());
}

// An integer field: the value with the decimals the row keeps (the entry's
// own, fewer where it would not fit or its hold would make it smaller),
// held by the row's hold, or refused.
Outcome StoreInteger(std::span<std::uint8_t> record, const Resolved& row, std::string_view number, double value,
                     const numedit::NumEditForm& form) {
    const Field& field = row.field;
    const bool typedDecimals = field.typed != TypedDecimals::kKept;
    int decimals = typedDecimals ? DecimalsOfEntry(field.typed, number) : row.decimals;
    const int lowest = typedDecimals ? 0 : decimals;
    for (;; --decimals) {
        const std::int64_t exact = StoredNumber(value, decimals, form.displayBias);
        const std::int64_t stored = row.hold ? row.hold(exact) : exact;
        const bool fits = FitsField(field, stored);
        if (decimals > lowest && (!fits || HeldNearerZero(exact, stored))) continue;
        if (!fits) return {LimitsMessage(row, form)};
        // Decimals of the entry's own, and still too fine to be any but 0.
        if (stored == 0 && typedDecimals && NamesNonZero(number)) return {IntegerLimitsMessage(row, form, decimals)};
        WriteInteger(record, field, stored);
        if (typedDecimals) WriteInteger(record, DecimalsField(field), decimals);
        return {};
    }
}

}  // namespace

std::size_t StoredWidth(Stored type) {
    switch (type) {
        case Stored::U8:
        case Stored::S8: return 1;
        case Stored::U16:
        case Stored::S16: return 2;
        case Stored::U32:
        case Stored::S32:
        case Stored::F32: return 4;
        case Stored::Scaled: return kScaledValueBytes;
        case Stored::Text: break;
    }
    return 0;
}

std::size_t FieldWidth(const Field& field) {
    return field.type == Stored::Text ? field.bytes : StoredWidth(field.type);
}

std::int64_t PowerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

std::optional<double> EntryValue(std::string_view text) { return numedit::GetWholeValue(text); }

int EntryDecimals(std::string_view text) {
    const std::size_t mark = std::min(text.find_first_of("eE"), text.size());
    int decimals = 0;
    if (const auto point = text.find('.'); point < mark) {
        const std::string_view tail = text.substr(point + 1, mark - point - 1);
        decimals = static_cast<int>(std::find_if(tail.begin(), tail.end(), [](char c) { return c < '0' || c > '9'; }) -
                                    tail.begin());
    }
    if (mark + 1 < text.size() && text[mark + 1] == '-') {
        // Far past any count a field keeps; the cap stops the sum overflowing.
        constexpr int kFarShift = 999;
        int shift = 0;
        for (std::size_t at = mark + 2; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            shift = std::min(shift * 10 + (text[at] - '0'), kFarShift);
        decimals += shift;
    }
    return decimals;
}

bool NamesNonZero(std::string_view text) {
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    return std::any_of(mantissa.begin(), mantissa.end(), [](char c) { return c >= '1' && c <= '9'; });
}

std::int64_t StoredNumber(double value, int decimals, double bias) {
    const double scaled = Truncated(value, decimals, bias);
    // 2^63 is the first double beyond int64; every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    if (scaled >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (scaled < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(scaled);
}

std::int64_t ReadInteger(std::span<const std::uint8_t> record, const Field& field) {
    const std::int64_t raw = LoadStored(record.data() + field.offset, field.type);
    return field.bits > 0 ? (raw >> field.bit) & BitMask(field) : raw;
}

double ReadNumber(std::span<const std::uint8_t> record, const Field& field) {
    if (field.type == Stored::F32) return LoadLe<float>(record.data() + field.offset);
    return static_cast<double>(ReadInteger(record, field));
}

bool FitsStored(Stored type, std::int64_t value) {
    switch (type) {
        case Stored::U8: return value >= 0 && value <= 0xFF;
        case Stored::S8: return value >= -128 && value <= 127;
        case Stored::U16: return value >= 0 && value <= 0xFFFF;
        case Stored::S16:
        case Stored::Scaled: return value >= -32768 && value <= 32767;
        case Stored::U32: return value >= 0 && value <= 0xFFFFFFFFLL;
        case Stored::S32:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        case Stored::F32: return true;
        case Stored::Text: break;
    }
    return false;
}

bool WriteInteger(std::span<std::uint8_t> record, const Field& field, std::int64_t value) {
    std::uint8_t* at = record.data() + field.offset;
    if (field.bits > 0) {
        if (value < 0 || value > BitMask(field)) return false;
        const std::int64_t word = LoadStored(at, field.type) & ~(BitMask(field) << field.bit);
        PutStored(at, field.type, word | value << field.bit);
        return true;
    }
    if (!FitsStored(field.type, value)) return false;
    PutStored(at, field.type, value);
    return true;
}

int KeptDecimals(std::span<const std::uint8_t> record, const Field& field) {
    // Kept as typed, so read back as kept: a count cut here would show the
    // value ten times too large for every decimal cut (and one past what an
    // entry keeps is marked).
    return static_cast<int>(
        std::clamp<std::int64_t>(ReadInteger(record, DecimalsField(field)), 0, MostDecimals(field.typed)));
}

std::string RangeMessage(const numedit::NumEditForm& form, double minimum, double maximum, int decimals) {
    return numedit::RangeMessage(form, numedit::RangeLimits{true, minimum, maximum, decimals});
}

void LoadField(std::span<const std::uint8_t> record, const Resolved& row, const TextTable& texts,
               const numedit::NumEditForm& form, ControlView& control) {
    const Field& field = row.field;
    switch (field.show) {
        case Show::None: break;
        case Show::Number: {
            if (field.type == Stored::Scaled) {
                control.text = ScaledText(ReadScaled(record.subspan(field.offset)));
                break;
            }
            double value = ReadNumber(record, field);
            if (field.type != Stored::F32) value /= static_cast<double>(PowerOfTen(row.decimals));
            // The stored value as it is, also an exponent outside the range
            // that editing allows.
            control.text = row.exponent ? numedit::ExponentText(value, row.decimals)
                                        : numedit::ValueText(value, row.decimals, form);
            break;
        }
        case Show::Option: {
            if (row.options != nullptr) {
                control.items = row.options->items;
                control.colours = row.options->colours;
            } else {
                const auto items = texts.List(field.optionsId);
                control.items.assign(items.begin(), items.end());
            }
            const std::int64_t stored = ReadInteger(record, field);
            // A stored value that no item stands for selects nothing rather
            // than an item that would contradict it.
            control.selection = -1;
            for (std::size_t i = 0; i < control.items.size(); ++i) {
                const bool mapped = row.options != nullptr && !row.options->values.empty();
                const std::int64_t value = mapped ? row.options->values[i] : static_cast<std::int64_t>(i);
                if (value == stored) {
                    control.selection = static_cast<int>(i);
                    break;
                }
            }
            break;
        }
        case Show::Check: control.selection = ReadInteger(record, field) != 0 ? 1 : 0; break;
        case Show::Text: {
            const auto bytes = record.subspan(field.offset, field.bytes);
            control.text = field.encoding == TextEncoding::Gbk
                               ? platform::ReadGbkField(reinterpret_cast<const char*>(bytes.data()), bytes.size())
                               : ReadUtf8Field(bytes);
            break;
        }
    }
}

std::string OutOfRangeNote(std::span<const std::uint8_t> record, const Resolved& row, const ControlView& loaded,
                           PluginLanguage language, const numedit::NumEditForm& form) {
    bool outside = false;
    switch (row.field.show) {
        case Show::Number: outside = NumberOutside(record, row); break;
        case Show::Option:
            outside = !loaded.items.empty() &&
                      (loaded.selection < 0 || (row.options != nullptr && loaded.selection == row.options->storedOnly));
            break;
        case Show::Text: outside = TextOutside(record, row.field, loaded.text); break;
        case Show::None:
        case Show::Check: break;
    }
    if (!outside) return {};
    std::string note = language == PluginLanguage::kChinese
                           ? "仪表中的这个值超出本项的允许范围，在您修改之前保持原值。"
                           : "The instrument holds a value this field does not take; it is kept as it is until you "
                             "change it.";
    if (row.field.show == Show::Number && row.hold && row.field.type != Stored::Scaled) {
        note += "\n" + LimitsMessage(row, form);
    } else if (row.field.show == Show::Number) {
        const int decimals = row.exponent || ScaledHeld(row) ? 0 : row.decimals;
        note += "\n" + RangeMessage(form, row.range.minimum, row.range.maximum, decimals);
    }
    return note;
}

Outcome StoreText(std::span<std::uint8_t> record, const Resolved& row, std::string_view text,
                  const numedit::NumEditForm& form, const NumberCheck& check) {
    const Field& field = row.field;
    if (field.show == Show::Text) {
        auto bytes = record.subspan(field.offset, field.bytes);
        if (field.encoding == TextEncoding::Gbk) {
            platform::WriteGbkField(text, reinterpret_cast<char*>(bytes.data()), bytes.size());
        } else {
            WriteUtf8Field(text, bytes, field.columns);
        }
        return {};
    }
    if (field.show != Show::Number) return {};
    if (field.type == Stored::Scaled) return StoreScaled(record, row, text, form, check);

    // An exponent row takes the power of ten after "1.0E"; the text is read
    // once, and its one value is what the range sees and what is stored.
    const bool prefixed = row.exponent && text.starts_with(kExponentPrefix);
    const std::string_view number = prefixed ? text.substr(kExponentPrefix.size()) : text;
    const std::optional<double> typed = EntryValue(number);
    const bool ranged = !row.hold && row.range.minimum < row.range.maximum;
    const numedit::RangeLimits limits{true, row.range.minimum, row.range.maximum, row.decimals};
    if (ranged) {
        const bool inRange =
            typed && (prefixed || !row.exponent) && limits.minimum <= *typed && *typed <= limits.maximum;
        if (!inRange)
            return {row.exponent ? numedit::ExponentRangeMessage(form, limits) : numedit::RangeMessage(form, limits)};
    }
    // "inf", "nan", numbers past a double, or past a float in a float field,
    // and texts that are no number are no value any field holds.
    if (!typed || (field.type == Stored::F32 && std::abs(*typed) > kFloatMax)) return {LimitsMessage(row, form)};
    const double value = *typed;
    // A field of whole numbers cannot hold a fraction as it is shown ("2,5"
    // dropped on an address reads 2.5): it is refused as a number outside
    // the field is, never cut to another number.
    if (field.type != Stored::F32 && field.typed == TypedDecimals::kKept && row.decimals == 0 && !row.exponent &&
        value != std::trunc(value))
        return {ranged ? numedit::RangeMessage(form, limits) : LimitsMessage(row, form)};
    if (check) {
        if (std::string refused = check(value); !refused.empty()) return {refused};
    }
    // A float holds the value as typed: the bias only steers the truncation of
    // fixed-point values (at 1e-5 a typed 1 would otherwise become 1.00001).
    if (field.type == Stored::F32) {
        platform::StoreLe(record.data() + field.offset, static_cast<float>(value));
        return {};
    }
    return StoreInteger(record, row, number, value, form);
}

bool StoreIndex(std::span<std::uint8_t> record, const Resolved& row, int index, const TextTable& texts) {
    const Field& field = row.field;
    if (field.show == Show::Check) return WriteInteger(record, field, index != 0 ? 1 : 0);
    if (field.show != Show::Option) return false;
    const std::size_t count = row.options != nullptr ? row.options->items.size() : texts.List(field.optionsId).size();
    if (index < 0 || static_cast<std::size_t>(index) >= count) return false;  // no item chosen: nothing to take
    const bool mapped = row.options != nullptr && !row.options->values.empty();
    return WriteInteger(record, field, mapped ? row.options->values[static_cast<std::size_t>(index)] : index);
}

}  // namespace cfg
