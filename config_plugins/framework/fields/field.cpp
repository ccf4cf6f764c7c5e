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

bool Held(const Field& field) { return field.held || field.type == Stored::Scaled; }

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
        case TypedDecimals::kTyped: return std::min(after, kMaxShownDecimals);
        case TypedDecimals::kTypedUncapped: return std::min(after, kMostKeptDecimals);
        case TypedDecimals::kFractionUpToFour: return std::min(after, kMostTypedDecimals);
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
        const std::optional<double> typed = numedit::GetFiniteValue(text);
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

bool NumberOutside(std::span<const std::uint8_t> record, const Resolved& row) {
    const Range& range = row.range;
    if (!(range.minimum < range.maximum)) return false;
    const double stored = ReadNumber(record, row.field);
    if (row.field.type == Stored::F32) return stored < range.minimum || stored > range.maximum;
    // In stored units, as an entry of the limits would be stored (a held
    // range is in stored units already).
    const auto scale = Held(row.field) ? 1.0 : static_cast<double>(PowerOfTen(row.decimals));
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

// The limits an entry is refused with when the field cannot hold it: a held
// row's range, else what the field's bytes hold with the decimals shown.
std::string LimitsMessage(const Resolved& row, const numedit::NumEditForm& form) {
    if (Held(row.field) && row.range.minimum < row.range.maximum)
        return RangeMessage(form, row.range.minimum, row.range.maximum, 0);
    const int shown = row.field.typed == TypedDecimals::kKept ? row.decimals : 0;
    const Range limits = StoredLimits(row.field, shown);
    return RangeMessage(form, limits.minimum, limits.maximum, shown);
}

// A held field keeps the decimals of the entry and holds the stored integer to
// the row's range, whatever those decimals.
Outcome StoreHeld(std::span<std::uint8_t> record, const Resolved& row, std::string_view number, double value,
                  const numedit::NumEditForm& form) {
    const Field& field = row.field;
    const int decimals = field.typed == TypedDecimals::kKept ? row.decimals : DecimalsOfEntry(field.typed, number);
    const double scaled = Truncated(value, decimals, form.displayBias);
    const auto stored = static_cast<std::int64_t>(std::clamp(scaled, row.range.minimum, row.range.maximum));
    if (!WriteInteger(record, field, stored)) return {LimitsMessage(row, form)};
    if (field.typed != TypedDecimals::kKept) WriteInteger(record, DecimalsField(field), decimals);
    return {};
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

std::optional<std::int64_t> StoredNumber(double value, int decimals, double bias) {
    const double scaled = Truncated(value, decimals, bias);
    // 2^63 is the first double beyond int64; every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(scaled) || scaled >= kLimit || scaled < -kLimit) return std::nullopt;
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
    int most = kMaxShownDecimals;
    if (field.typed == TypedDecimals::kFractionUpToFour) most = kMostTypedDecimals;
    // Kept as typed, so read back as kept: a count cut here would show the
    // value ten times too large for every decimal cut.
    if (field.typed == TypedDecimals::kTypedUncapped) most = kMostKeptDecimals;
    return static_cast<int>(std::clamp<std::int64_t>(ReadInteger(record, DecimalsField(field)), 0, most));
}

std::string RangeMessage(const numedit::NumEditForm& form, double minimum, double maximum, int decimals) {
    std::string message;
    // An empty text is no number, so the check fails and builds the message.
    numedit::CheckRange(form, "", numedit::RangeLimits{true, minimum, maximum, decimals}, message);
    return message;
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
    if (row.field.show == Show::Number) {
        const int decimals = row.exponent || Held(row.field) ? 0 : row.decimals;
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

    const bool ranged = row.range.minimum < row.range.maximum;
    const numedit::RangeLimits limits{ranged && !field.held, row.range.minimum, row.range.maximum, row.decimals};
    std::string message;
    const bool inRange = row.exponent ? numedit::CheckExponentRange(form, text, limits, message)
                                      : numedit::CheckRange(form, text, limits, message);
    if (!inRange) return {message};
    const std::string_view number =
        row.exponent && text.starts_with(kExponentPrefix) ? text.substr(kExponentPrefix.size()) : text;
    // "inf", "nan" and numbers past a double, or past a float in a float
    // field, are no value any field holds.
    const std::optional<double> typed = numedit::GetFiniteValue(number);
    if (!typed || (field.type == Stored::F32 && std::abs(*typed) > kFloatMax)) return {LimitsMessage(row, form)};
    const double value = *typed;
    if (check) {
        if (std::string refused = check(value); !refused.empty()) return {refused};
    }
    // A float holds the value as typed: the bias only steers the truncation of
    // fixed-point values (at 1e-5 a typed 1 would otherwise become 1.00001).
    if (field.type == Stored::F32) {
        platform::StoreLe(record.data() + field.offset, static_cast<float>(value));
        return {};
    }
    if (field.held && ranged) return StoreHeld(record, row, number, value, form);

    int decimals = field.typed == TypedDecimals::kKept ? row.decimals : DecimalsOfEntry(field.typed, number);
    const int lowest = field.typed == TypedDecimals::kKept ? decimals : 0;
    for (; decimals >= lowest; --decimals) {
        const auto stored = StoredNumber(value, decimals, form.displayBias);
        const bool fits =
            stored && (field.bits > 0 ? *stored >= 0 && *stored <= BitMask(field) : FitsStored(field.type, *stored));
        if (!fits) continue;
        // Decimals of the entry's own, and still too fine to be any but 0.
        if (*stored == 0 && field.typed != TypedDecimals::kKept && NamesNonZero(number)) {
            const Range finest = StoredLimits(field, decimals);
            return {RangeMessage(form, finest.minimum, finest.maximum, decimals)};
        }
        WriteInteger(record, field, *stored);
        if (field.typed != TypedDecimals::kKept) WriteInteger(record, DecimalsField(field), decimals);
        return {};
    }
    return {LimitsMessage(row, form)};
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
