#pragma once
// Fields as data: most controls of a configuration page edit one field of a
// record of the image (a block, a channel record, a record mark). A Field says
// where the field is, how it is stored and how it is shown; the functions here
// load it into a control's view, check what the user entered, and write it back
// with the arithmetic of the configuration pages: a typed number is moved a
// small bias away from zero and then truncated to the stored decimals; a float
// field keeps the number as typed. A row either refuses a number outside its
// range with the range message, or holds it to its limits (Resolved::hold);
// what it would not take as it stands is what a loaded value is marked for.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "text_table.h"

namespace cfg {

// Scaled: a ScaledValue (scaled_value.h), an int16 and its decimals byte.
enum class Stored { U8, S8, U16, S16, U32, S32, F32, Text, Scaled };
enum class Show {
    None,    // not bound: the control has no field
    Number,  // a decimal number: stored / 10^decimals (a float as it is)
    Option,  // a combo box: the stored value is the item's value
    Check,   // a check box: 0/1
    Text,    // a text field
};
enum class TextEncoding { Utf8Columns, Gbk };

// How an entry decides the decimals it is stored with, when the record keeps
// the count beside the value (Field::decimalsAt). The value is then stored with
// fewer decimals when it would not fit its field, and refused when it does not
// fit even with none. The decimals typed are those after the point and as
// many more as a negative exponent moves the point ("1.5e-3": 4; an
// exponent's own digits are none).
enum class TypedDecimals {
    kKept,              // the count stays as stored
    kTyped,             // the decimals typed, at most 3
    kTypedUncapped,     // the decimals typed, at most kMostKeptDecimals
    kFiveDigits,        // at most 3 decimals and at most 5 digits in all
    kFractionUpToFour,  // the decimals typed, at most 4
};

// The most decimals a count kept beside a value says (kFractionUpToFour).
inline constexpr int kMostTypedDecimals = 4;
// The most any count says: no 32-bit value has digits beyond the ninth
// decimal.
inline constexpr int kMostKeptDecimals = 9;

inline constexpr std::size_t kNoField = static_cast<std::size_t>(-1);

struct Field {
    Show show = Show::None;
    Stored type = Stored::U16;
    std::size_t offset = 0;
    int record = 0;  // which of the page's records the offsets are in
    int bit = 0;     // bit fields: the lowest bit and the width within the stored integer
    int bits = 0;    // (0: the whole integer)
    // Number: fixed decimals, or a count stored beside the value.
    int decimals = 0;
    std::size_t decimalsAt = kNoField;  // a u16 (decimalsType) holding the decimals
    Stored decimalsType = Stored::U16;
    TypedDecimals typed = TypedDecimals::kKept;
    double minimum = 0.0;  // range check when minimum < maximum (Scaled: the stored integer
    double maximum = 0.0;  // is held to it, whatever its decimals)
    // Option: the list of the text table (values are the item indexes).
    int optionsId = 0;
    // Text.
    std::size_t bytes = 0;
    int columns = 0;  // UTF-8: the column budget
    TextEncoding encoding = TextEncoding::Utf8Columns;
};

// Bytes the field occupies in its record: the stored integer's width, or the
// text's bytes.
std::size_t FieldWidth(const Field& field);
std::size_t StoredWidth(Stored type);

struct Range {
    double minimum = 0.0;  // a range check when minimum < maximum
    double maximum = 0.0;
};

// The items of a combo box; values[i] is what item i stores (empty: i itself);
// colours[i] the colour a colour box draws item i in (0xRRGGBB).
struct Options {
    std::vector<std::string> items;
    std::vector<int> values;
    std::vector<std::uint32_t> colours;
    // The item that only shows a stored value outside the list (-1: none);
    // selected, the value is out of range.
    int storedOnly = -1;
};

// What a held row stores for a stored integer an entry gives: the integer
// itself where the row takes it, else the limit it is held to (the entry is
// then stored as that limit, not refused).
using Hold = std::function<std::int64_t(std::int64_t stored)>;

// What a row resolves to for the page as it stands: the field and the rules
// that functions of the page gave.
struct Resolved {
    const Field& field;
    int decimals;
    Range range;             // refused outside, on a row that holds nothing
    bool exponent;           // shown and read as "1.0E" and an exponent
    const Options* options;  // nullptr: the field's list of the text table
    Hold hold = {};          // empty: the row holds nothing
};

// An odd rule of a number field: a message refuses the value.
using NumberCheck = std::function<std::string(double value)>;

// Integer or float access to a stored field (bits included), little-endian.
double ReadNumber(std::span<const std::uint8_t> record, const Field& field);
std::int64_t ReadInteger(std::span<const std::uint8_t> record, const Field& field);
bool FitsStored(Stored type, std::int64_t value);
// Writes when the value fits the field; false (nothing written) otherwise.
bool WriteInteger(std::span<std::uint8_t> record, const Field& field, std::int64_t value);

// The decimals a field's count beside it says, limited to the 0 .. 3 a page
// shows (0 .. 4 for kFractionUpToFour).
int KeptDecimals(std::span<const std::uint8_t> record, const Field& field);

// A finite typed number as it is stored with `decimals` decimals: moved
// `bias` (at most a tenth of the last decimal) away from zero, multiplied by
// 10^decimals and truncated toward zero; the largest or the lowest 64-bit
// integer past them (no field holds either; a hold holds them).
std::int64_t StoredNumber(double value, int decimals, double bias);

// 10^n for small n.
std::int64_t PowerOfTen(int n);

// The number a text typed, pasted or dropped into a number field stands for:
// the whole text one finite decimal number, or nothing. The range check and
// the store read this one value.
std::optional<double> EntryValue(std::string_view text);

// The decimals a typed number has: the digits right after its point, and as
// many more as a negative exponent moves the point ("1.5e-3": 4, "2e-2": 2,
// "1.5e3": 1).
int EntryDecimals(std::string_view text);
// Whether a typed number has a digit other than 0 before any exponent: one
// that is stored as 0 was too fine for its decimals and is refused.
bool NamesNonZero(std::string_view text);

// The range message of a form for limits shown with `decimals` decimals.
std::string RangeMessage(const numedit::NumEditForm& form, double minimum, double maximum, int decimals);

// Loads the field into its control's view (text, or items and selection).
void LoadField(std::span<const std::uint8_t> record, const Resolved& row, const TextTable& texts,
               const numedit::NumEditForm& form, ControlView& control);

// Why the field's stored value is one the row would not take, for the user
// ("" when it would take it): a number outside the row's range or one its
// hold would store as another, a count of decimals no entry keeps, a code
// that no item stands for, a text the field could not hold as it is.
// `loaded` is what LoadField made of it.
std::string OutOfRangeNote(std::span<const std::uint8_t> record, const Resolved& row, const ControlView& loaded,
                           PluginLanguage language, const numedit::NumEditForm& form);

// Takes an edit's text into the record. A text that is no finite number, a
// number outside the range, refused by the row's check, one that does not fit
// the stored field, or one other than 0 that would be stored as 0, is refused
// with the message to show and nothing is written. A held row stores a number
// past its limits as the limit, with fewer of its typed decimals first where
// those make it too large.
Outcome StoreText(std::span<std::uint8_t> record, const Resolved& row, std::string_view text,
                  const numedit::NumEditForm& form, const NumberCheck& check = {});

// Takes a combo box index or a check state into the record; false (nothing
// written) for an index that no item has.
bool StoreIndex(std::span<std::uint8_t> record, const Resolved& row, int index, const TextTable& texts);

}  // namespace cfg
