/*
 * Turns the record block into a page view and writes edits and selections back into it. Two field
 * tables describe the bytes, one relative to the whole block and one relative to a single record
 * mark; mark_ decides which mark the second is applied to. The interval and the mark chooser are
 * handled by hand, since neither is a plain option index in the block. Every store runs over the
 * bytes of the whole block, so that a change inside a mark also flags the block as changed.
 * Nothing is stored while RecordHeld() is false.
 */
#include "record_page_logic.h"

#include <array>
#include <string>

namespace k04t77x {
namespace {

using namespace record_ids;
using cfg::FieldDesc;
using cfg::FieldShow;
using cfg::FieldType;

// The option texts are the same in both builds.
constexpr std::string_view kDataTypes[] = {"实时值", "平均值", "最小值", "最大值"};
// Row 0 means none, and from there the row index equals the number in the text, so row 24 is the
// last. Keep the order, because the index is what identifies the choice.
constexpr std::string_view kBackups[] = {
    "无",    "1 点",  "2 点",  "3 点",  "4 点",  "5 点",  "6 点",  "7 点",  "8 点",  "9 点",  "10 点", "11 点", "12 点",
    "13 点", "14 点", "15 点", "16 点", "17 点", "18 点", "19 点", "20 点", "21 点", "22 点", "23 点", "24 点"};
constexpr std::string_view kNoYes[] = {"否", "是"};
constexpr std::string_view kTriggers[] = {"上电", "手动", "报警", "定时", "继电器"};
// Keyed by control number, which is what Option() puts into optionsId. A new option field
// therefore needs a row here as well as in its field table.
constexpr cfg::ListEntry kLists[] = {
    {kDataType, kDataTypes}, {kBackup, kBackups}, {kOverwrite, kNoYes}, {kTrigger, kTriggers}, {kEnable, kNoYes}};
// Carries the option lists alone; the page's labels come from the build's own table. Both language
// builds use it, whatever language it names.
constexpr cfg::TextTable kOptions{cfg::PluginLanguage::kChinese, {}, kLists};

// The row order is also the order of the combo box, and Select() indexes this table with the
// chosen row: row 6 is 1min and stores 60.
constexpr RecordInterval kIntervals[] = {{"1s", 1},      {"2s", 2},       {"5s", 5},      {"10s", 10},   {"15s", 15},
                                         {"30s", 30},    {"1min", 60},    {"2min", 120},  {"5min", 300}, {"10min", 600},
                                         {"15min", 900}, {"30min", 1800}, {"1hour", 3600}};

// Describes a 16-bit value shown as a choice from a list. The offset counts from the start of the
// bytes later given to the binder, so it must match the table it is used in.
constexpr FieldDesc Option(int id, std::size_t offset) {
    return {.controlId = id, .offset = offset, .type = FieldType::U16, .show = FieldShow::Option, .optionsId = id};
}

// The interval is absent because the block stores it in seconds, not as a row index; View() and
// Select() translate it.
constexpr FieldDesc kBlockFields[] = {
    Option(kDataType, offsetof(RecordBlock, dataType)),
    Option(kBackup, offsetof(RecordBlock, autoBackup)),
    Option(kOverwrite, offsetof(RecordBlock, cyclic)),
    Option(kTrigger, offsetof(RecordBlock, trigger)),
    {.controlId = kDirectory,
     .offset = offsetof(RecordBlock, backupFolder),
     .type = FieldType::Text,
     .show = FieldShow::Text,
     .bytes = 10,
     .columns = 8},
};

// Preset texts lie 48 bytes apart within the mark: k = 1 is control 5133 at presets + 48, which is
// presets[1].
constexpr FieldDesc Content(int k) {
    return {.controlId = kContent1 + k,
            .offset = offsetof(RecordMark, presets) + 48 * static_cast<std::size_t>(k),
            .type = FieldType::Text,
            .show = FieldShow::Text,
            .bytes = 48,
            .columns = 18};
}

// The fields of one record mark, relative to the mark.
constexpr FieldDesc kMarkFields[] = {
    Option(kEnable, offsetof(RecordMark, enable)),
    {.controlId = kName,
     .offset = offsetof(RecordMark, name),
     .type = FieldType::Text,
     .show = FieldShow::Text,
     .bytes = 16,
     .columns = 10},
    Content(0),
    Content(1),
    Content(2),
    Content(3),
    Content(4),
    Content(5),
    Content(6),
    Content(7),
    Content(8),
    Content(9),
};

}  // namespace

std::span<const RecordInterval> RecordIntervals() { return kIntervals; }

// The default numeric form suffices for both binders, as their tables hold just options and texts.
RecordPageLogic::RecordPageLogic(K04T77xImage& image)
    : image_(image),
      blockFields_(kBlockFields, numedit::kDefaultForm, kOptions),
      markFields_(kMarkFields, numedit::kDefaultForm, kOptions) {}

// Covers the whole block, marks included. The method is const, yet the bytes are writable, because
// the image is held by reference.
std::span<std::uint8_t> RecordPageLogic::BlockBytes() const {
    return {reinterpret_cast<std::uint8_t*>(&image_.record), sizeof(RecordBlock)};
}

// Depends on mark_, so take the span afresh for each use; one kept across a change of mark would
// still point at the old mark. mark_ must stay within 0 to 9.
std::span<std::uint8_t> RecordPageLogic::MarkBytes() const {
    return {reinterpret_cast<std::uint8_t*>(&image_.record.marks[mark_]), sizeof(RecordMark)};
}

// Flags the record block as a whole. Despite its name it has nothing to do with the record mark
// chosen on the page.
void RecordPageLogic::Mark() const { MarkRecordChanged(image_); }

cfg::PageView RecordPageLogic::View() const {
    cfg::PageView view;
    // Values are loaded even when the record is not held; the flag only decides whether the
    // controls are enabled.
    const bool held = RecordHeld(image_);
    blockFields_.Load(BlockBytes(), view);
    markFields_.Load(MarkBytes(), view);
    view[kTrigger].visible = false;

    auto& interval = view[kInterval];
    const int seconds = image_.record.interval.get();
    for (const RecordInterval& row : kIntervals) {
        // The row is not yet added, so the current item count is its index: for 60 seconds six
        // rows precede it and the selection becomes 6.
        if (row.seconds == seconds) interval.selection = static_cast<int>(interval.items.size());
        interval.items.emplace_back(row.label);
    }
    if (interval.selection < 0) {
        // An interval outside the table is shown as it is stored.
        interval.items.push_back(std::to_string(seconds) + "s");
        // A stored 45 becomes the row "45s" at index 13, after the 13 table rows. Choosing that
        // row again changes nothing, since Select() accepts only table rows.
        interval.selection = static_cast<int>(interval.items.size()) - 1;
    }

    auto& marks = view[kMark];
    for (int m = 1; m <= 10; ++m) marks.items.push_back(std::to_string(m));
    marks.selection = mark_;

    const bool enabled = image_.record.marks[mark_].enable.get() != 0;
    // Relies on the name and the ten preset texts having consecutive numbers, 5131 to 5141. The
    // enable box is not among them, so a disabled mark can still be switched on.
    for (int id = kName; id <= kContent10; ++id) view[id].enabled = held && enabled;
    for (int id : {kDataType, kInterval, kDirectory, kBackup, kOverwrite, kMark, kEnable}) view[id].enabled = held;
    return view;
}

cfg::Outcome RecordPageLogic::Edit(int id, std::string_view text) {
    if (!RecordHeld(image_)) return {};
    if (id == kDirectory) return blockFields_.StoreText(id, text, BlockBytes(), [this] { Mark(); });
    if (id >= kName && id <= kContent10) {
        // Texts of a mark that is not enabled are not editable.
        if (image_.record.marks[mark_].enable.get() == 0) return {};
        cfg::Outcome outcome;
        // The inner store gets an empty callback and works on the mark's bytes alone; the
        // surrounding EditBlock watches the whole block and does the flagging.
        cfg::EditBlock(
            BlockBytes(), [this] { Mark(); }, [&] { outcome = markFields_.StoreText(id, text, MarkBytes(), {}); });
        return outcome;
    }
    return {};
}

cfg::Outcome RecordPageLogic::Select(int id, int index) {
    if (!RecordHeld(image_)) return {};
    switch (id) {
        case kMark:
            // Changes page state only: the image is untouched and no change is flagged. The bound
            // keeps mark_ a valid index for the ten marks.
            if (index >= 0 && index < 10) mark_ = index;
            return {};
        case kInterval:
            if (index >= 0 && index < static_cast<int>(std::size(kIntervals))) {
                // The narrowing loses nothing, as the longest interval in the table is 3600
                // seconds.
                const auto seconds = static_cast<std::int16_t>(kIntervals[index].seconds);
                cfg::EditBlock(
                    BlockBytes(), [this] { Mark(); }, [&] { image_.record.interval.set(seconds); });
            }
            return {};
        case kEnable: {
            cfg::Outcome outcome;
            cfg::EditBlock(
                BlockBytes(), [this] { Mark(); },
                [&] { outcome = markFields_.StoreIndex(id, index, MarkBytes(), {}); });
            return outcome;
        }
        case kDataType:
        case kBackup:
        case kOverwrite:
        case kTrigger: return blockFields_.StoreIndex(id, index, BlockBytes(), [this] { Mark(); });
        default: return {};
    }
}

}  // namespace k04t77x
