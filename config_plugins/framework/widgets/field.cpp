/*
 * Moves values between a block of bytes and the controls of a page, guided by a table of field
 * descriptions. Load reads the stored integers and texts into a view; StoreText and StoreIndex
 * find the control's field, check the input and write it back. Both writers go through EditBlock,
 * so the mark callback runs only when bytes really changed. Input the user can correct comes back
 * as a message in the Outcome with the block untouched, while a control without a field, or of the
 * wrong kind, throws.
 */
#include "field.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "numedit/fixed_point.h"
#include "numedit/num_text.h"
#include "numedit/range_check.h"
#include "platform/codepage.h"
#include "utf8_field.h"

namespace cfg {
namespace {

std::size_t Width(FieldType type) {
    switch (type) {
        case FieldType::U16:
        case FieldType::S16: return 2;
        case FieldType::U32:
        case FieldType::S32: return 4;
        case FieldType::Text: break;
    }
    throw std::logic_error("a text field has no integer width");
}

}  // namespace

// PowerOfTen(3) is 1000; zero or a negative n gives 1. The result fits 64 bits up to n = 18.
std::int64_t PowerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// Turns the range_error of a value too large to convert into an empty result, so that StoreText
// can answer with a message instead of an exception.
std::optional<std::int64_t> FixedPoint(double value, int decimals) {
    try {
        return numedit::ToFixedPoint(value, decimals);
    } catch (const std::range_error&) {
        return std::nullopt;
    }
}

std::int64_t ReadInt(std::span<const std::uint8_t> block, std::size_t offset, FieldType type) {
    const std::size_t width = Width(type);
    if (offset + width > block.size()) throw std::out_of_range("field outside its block");
    std::uint32_t raw = 0;
    // The lowest byte comes first: the bytes 34 12 (hex) give 0x1234, whatever the byte order of
    // the machine.
    for (std::size_t i = 0; i < width; ++i) raw |= std::uint32_t{block[offset + i]} << (8 * i);
    // The cast to the field's own type restores the sign: raw 0xFFFF is 65535 as U16 but -1 as
    // S16.
    switch (type) {
        case FieldType::U16: return static_cast<std::uint16_t>(raw);
        case FieldType::S16: return static_cast<std::int16_t>(raw);
        case FieldType::U32: return raw;
        case FieldType::S32: return static_cast<std::int32_t>(raw);
        case FieldType::Text: break;
    }
    return 0;
}

bool FitsStored(FieldType type, std::int64_t value) {
    switch (type) {
        case FieldType::U16: return value >= 0 && value <= 0xFFFF;
        case FieldType::S16: return value >= -32768 && value <= 32767;
        case FieldType::U32: return value >= 0 && value <= 0xFFFFFFFFLL;
        case FieldType::S32:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        case FieldType::Text: break;
    }
    return false;
}

bool WriteInt(std::span<std::uint8_t> block, std::size_t offset, FieldType type, std::int64_t value) {
    const std::size_t width = Width(type);
    if (offset + width > block.size()) throw std::out_of_range("field outside its block");
    // Tested before the first byte is written, so a refused value leaves the block as it was.
    if (!FitsStored(type, value)) return false;
    // The conversion wraps modulo 2^32, which keeps the two's complement bytes: -2 becomes
    // 0xFFFFFFFE, and an S16 field stores FE FF, which ReadInt turns back into -2.
    const auto raw = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < width; ++i) block[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    return true;
}

std::int64_t ReadStored(std::span<const std::uint8_t> block, const FieldDesc& field) {
    return ReadInt(block, field.offset, field.type);
}

bool WriteStored(std::span<std::uint8_t> block, const FieldDesc& field, std::int64_t value) {
    return WriteInt(block, field.offset, field.type, value);
}

// Compares the whole block before and after the edit, so storing the value already there is no
// change and calls no mark. An empty mark is allowed, and if the edit throws, mark is not called.
void EditBlock(std::span<std::uint8_t> block, const FieldBinder::Mark& mark, const std::function<void()>& edit) {
    const std::vector<std::uint8_t> before(block.begin(), block.end());
    edit();
    if (!std::equal(before.begin(), before.end(), block.begin()) && mark) mark();
}

// The first field with the control's number wins; the pointer refers into the table itself.
const FieldDesc* FieldBinder::Find(int controlId) const {
    const auto found = std::find_if(table_.begin(), table_.end(),
                                    [controlId](const FieldDesc& f) { return f.controlId == controlId; });
    return found == table_.end() ? nullptr : &*found;
}

void FieldBinder::Load(std::span<const std::uint8_t> block, PageView& view) const {
    for (const FieldDesc& field : table_) LoadField(block, field, view[field.controlId]);
}

// Fills just the parts of the view that the field's kind uses; the others keep what the caller put
// there.
void FieldBinder::LoadField(std::span<const std::uint8_t> block, const FieldDesc& field, ControlView& control) const {
    switch (field.show) {
        case FieldShow::Number:
            // The stored integer is the value scaled by its decimals: 1234 with two decimals is
            // shown from 12.34.
            control.text = numedit::ValueText(
                static_cast<double>(ReadStored(block, field)) / static_cast<double>(PowerOfTen(field.decimals)),
                field.decimals, form_);
            break;
        case FieldShow::Option: {
            const auto items = texts_.List(field.optionsId);
            control.items.assign(items.begin(), items.end());
            const std::int64_t stored = ReadStored(block, field);
            // A stored value that no item stands for selects nothing rather
            // than an item that would contradict it.
            const bool listed = stored >= 0 && stored < static_cast<std::int64_t>(items.size());
            control.selection = listed ? static_cast<int>(stored) : -1;
            break;
        }
        case FieldShow::Check: control.selection = ReadStored(block, field) != 0 ? 1 : 0; break;
        case FieldShow::Text: {
            // The described bytes must lie within the block, since subspan requires it and does
            // not report a violation.
            const auto bytes = block.subspan(field.offset, field.bytes);
            control.text = field.encoding == TextEncoding::Gbk
                               ? platform::ReadGbkField(reinterpret_cast<const char*>(bytes.data()), bytes.size())
                               : ReadUtf8Field(bytes);
            break;
        }
    }
}

std::string FieldBinder::RangeMessage(double minimum, double maximum, int decimals) const {
    std::string message;
    // An empty text is no number, so the check fails and builds the message.
    numedit::CheckRange(form_, "", numedit::RangeLimits{true, minimum, maximum, decimals}, message);
    return message;
}

// Text fields are written at once. A number passes two checks before it is stored: first the
// field's own limits, then whether the scaled integer fits the stored type.
Outcome FieldBinder::StoreText(int controlId, std::string_view text, std::span<std::uint8_t> block,
                               const Mark& mark) const {
    const FieldDesc* field = Find(controlId);
    if (field == nullptr) throw std::logic_error("no field for this control");
    if (field->show == FieldShow::Text) {
        EditBlock(block, mark, [&] {
            auto bytes = block.subspan(field->offset, field->bytes);
            if (field->encoding == TextEncoding::Gbk) {
                platform::WriteGbkField(text, reinterpret_cast<char*>(bytes.data()), bytes.size());
            } else {
                WriteUtf8Field(text, bytes, field->columns);
            }
        });
        return {};
    }
    if (field->show != FieldShow::Number) throw std::logic_error("this field takes no text");
    // A minimum not below the maximum, such as 0 and 0, means the field has no limits of its own;
    // the stored type then still bounds it.
    const bool ranged = field->minimum < field->maximum;
    std::string message;
    if (!numedit::CheckRange(form_, text, numedit::RangeLimits{ranged, field->minimum, field->maximum, field->decimals},
                             message)) {
        return {message};
    }
    const auto fixed = FixedPoint(numedit::GetValue(text), field->decimals);
    // Reached by a number that passed CheckRange but cannot be scaled to an integer or is too wide
    // for the field's type.
    if (!fixed || !FitsStored(field->type, *fixed)) {
        const double scale = static_cast<double>(PowerOfTen(field->decimals));
        const double low = field->type == FieldType::S16 ? -32768 : field->type == FieldType::S32 ? -2147483648.0 : 0;
        const double high = field->type == FieldType::U16   ? 65535
                            : field->type == FieldType::S16 ? 32767
                            : field->type == FieldType::S32 ? 2147483647.0
                                                            : 4294967295.0;
        // The type's limits are divided by the scale so that the message speaks in the user's
        // units: an S16 field with one decimal names -3276.8 to 3276.7.
        return {RangeMessage(low / scale, high / scale, field->decimals)};
    }
    EditBlock(block, mark, [&] { WriteStored(block, *field, *fixed); });
    return {};
}

Outcome FieldBinder::StoreIndex(int controlId, int index, std::span<std::uint8_t> block, const Mark& mark) const {
    const FieldDesc* field = Find(controlId);
    if (field == nullptr) throw std::logic_error("no field for this control");
    if (field->show == FieldShow::Check) {
        // Any nonzero index is stored as 1. LoadField shows every nonzero value as checked, so
        // checking a field that held 5 rewrites it to 1 and marks the change.
        EditBlock(block, mark, [&] { WriteStored(block, *field, index != 0 ? 1 : 0); });
    } else if (field->show == FieldShow::Option) {
        const auto items = texts_.List(field->optionsId);
        // This also covers the -1 that LoadField selects for a stored value without an item, so
        // such a value is not overwritten.
        if (index < 0 || index >= static_cast<int>(items.size())) return {};  // no item chosen: nothing to take
        EditBlock(block, mark, [&] { WriteStored(block, *field, index); });
    } else {
        throw std::logic_error("this field takes no index");
    }
    return {};
}

}  // namespace cfg
