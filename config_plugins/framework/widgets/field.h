#pragma once
// Fields as data: most controls of a configuration page edit one field of a
// block of the image. A field descriptor says where the field is and how it is
// shown; the binder loads it into a control's view, checks what the user
// entered, writes it back and marks the block changed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "text_table.h"

namespace cfg {

enum class FieldType { U16, S16, U32, S32, Text };
enum class FieldShow {
    Number,  // a decimal number: stored / 10^decimals
    Option,  // a combo box: the stored value is the item index
    Check,   // a check box: 0/1
    Text,    // a text field
};
enum class TextEncoding { Utf8Columns, Gbk };

struct FieldDesc {
    int controlId;
    std::size_t offset;  // in the block
    FieldType type;
    FieldShow show;
    int decimals = 0;      // Number: decimals of the stored value
    double minimum = 0.0;  // Number: range check when minimum < maximum
    double maximum = 0.0;
    int optionsId = 0;      // Option: list id in the text table
    std::size_t bytes = 0;  // Text: field size
    int columns = 0;        // Text (UTF-8): column budget
    TextEncoding encoding = TextEncoding::Utf8Columns;
};

// Raw access to an integer field, little-endian.
std::int64_t ReadStored(std::span<const std::uint8_t> block, const FieldDesc& field);
bool FitsStored(FieldType type, std::int64_t value);
// Writes the value when it fits the field's type; false (nothing written) otherwise.
bool WriteStored(std::span<std::uint8_t> block, const FieldDesc& field, std::int64_t value);

// Integer access by offset, for the rules a page adds beyond its table.
std::int64_t ReadInt(std::span<const std::uint8_t> block, std::size_t offset, FieldType type);
bool WriteInt(std::span<std::uint8_t> block, std::size_t offset, FieldType type, std::int64_t value);

// 10^n for small n.
std::int64_t PowerOfTen(int n);

// A typed number as the fixed-point integer value x 10^decimals (rounded on its
// decimal text); nothing when it does not fit 64 bits.
std::optional<std::int64_t> FixedPoint(double value, int decimals);

class FieldBinder {
public:
    using Mark = std::function<void()>;

    FieldBinder(std::span<const FieldDesc> table, const numedit::NumEditForm& form, const TextTable& texts)
        : table_(table), form_(form), texts_(texts) {}

    const FieldDesc* Find(int controlId) const;
    const numedit::NumEditForm& form() const { return form_; }

    // Each field's control state from the block.
    void Load(std::span<const std::uint8_t> block, PageView& view) const;
    void LoadField(std::span<const std::uint8_t> block, const FieldDesc& field, ControlView& control) const;

    // Takes an edit's text (Number, Text) into the block. A number outside the
    // range, or one that does not fit the stored field, is refused with the
    // message to show and nothing is written. `mark` is called when the block's
    // bytes changed.
    Outcome StoreText(int controlId, std::string_view text, std::span<std::uint8_t> block, const Mark& mark) const;
    // Takes a combo box index (Option) or a check state (Check) into the block.
    Outcome StoreIndex(int controlId, int index, std::span<std::uint8_t> block, const Mark& mark) const;

    // The range message for limits shown with `decimals` decimals.
    std::string RangeMessage(double minimum, double maximum, int decimals) const;

private:
    std::span<const FieldDesc> table_;
    numedit::NumEditForm form_;
    const TextTable& texts_;
};

// Runs `edit` on the block and calls `mark` when the block's bytes changed: the
// rule by which every handler marks, so that looking at a page never does.
void EditBlock(std::span<std::uint8_t> block, const FieldBinder::Mark& mark, const std::function<void()>& edit);

}  // namespace cfg
