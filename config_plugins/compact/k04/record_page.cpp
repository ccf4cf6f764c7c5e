/*
 * Describes a record block as a table of controls, each row giving a field's type, its offset and
 * the record that offset counts from. Offsets count either from the block's start or from the mark
 * now chosen, so one set of mark rows serves ten marks: SelectMark moves mark_, and Record then
 * hands out another slice of the same bytes. Every row is enabled only while the image holds the
 * block, and the name and content rows also need the chosen mark to be enabled.
 */
#include "record_page.h"

#include <string>

#include "text_ids.h"

namespace k04 {
namespace {

using namespace record_ids;
using cfg::ControlKind;
using cfg::Field;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<RecordPage>;

// The combo lists its entries in this order. A row's label and seconds go into two parallel lists,
// so change them together.
constexpr RecordInterval kIntervals[] = {{"1s", 1},      {"2s", 2},       {"5s", 5},      {"10s", 10},   {"15s", 15},
                                         {"30s", 30},    {"1min", 60},    {"2min", 120},  {"5min", 300}, {"10min", 600},
                                         {"15min", 900}, {"30min", 1800}, {"1hour", 3600}};

bool Held(const RecordPage& p) { return p.Held(); }
// Held is tested first because Block reads through the slot's data; && skips that read when the
// block is not held.
bool MarkEnabled(const RecordPage& p) { return p.Held() && p.Block().marks[p.CurrentMark()].enable.get() != 0; }

// The interval table; an interval outside it is shown as it is stored, and
// marked as one the page would not store.
cfg::Options IntervalOptions(const RecordPage& p) {
    cfg::Options options;
    const int stored = p.Block().interval.get();
    bool listed = false;
    for (const RecordInterval& row : kIntervals) {
        options.items.emplace_back(row.label);
        options.values.push_back(row.seconds);
        listed = listed || row.seconds == stored;
    }
    // The extra entry goes behind the thirteen table rows, so its index is the size before the
    // push: a stored 45 gives storedOnly 13, label "45s" and value 45. Taking the size after the
    // push would point one past it.
    if (!listed) {
        options.storedOnly = static_cast<int>(options.items.size());
        options.items.push_back(std::to_string(stored) + "s");
        options.values.push_back(stored);
    }
    return options;
}

// The offset counts from the block's start unless the caller passes kMarkRecord, as the enable row
// does with its offset inside RecordMark.
constexpr Field Option(std::size_t offset, int optionsId, int record = RecordPage::kBlockRecord) {
    return {.show = Show::Option, .type = Stored::U16, .offset = offset, .record = record, .optionsId = optionsId};
}
constexpr Field Text(std::size_t offset, std::size_t bytes, int columns, int record) {
    return {.show = Show::Text,
            .type = Stored::Text,
            .offset = offset,
            .record = record,
            .bytes = bytes,
            .columns = columns};
}

// Label text ids run parallel to the control ids, so renumbering a control moves the text it is
// labelled with.
constexpr int L(int id) { return text::kRecordLabel + id; }

// Places the ten preset texts two to a line, each in its own 48 bytes. For k = 3 the id is 5135,
// the row 6 + 1 = 7, the column 2, and the offset 144 bytes into presets.
constexpr Row Content(int k) {
    return {.id = kContent1 + k,
            .kind = ControlKind::Edit,
            .label = L(kContent1 + k),
            .row = 6 + k / 2,
            .column = 2 * (k % 2),
            .field =
                Text(offsetof(RecordMark, presets) + 48 * static_cast<std::size_t>(k), 48, 18, RecordPage::kMarkRecord),
            .enabled = MarkEnabled};
}

#define AT(field) offsetof(RecordBlock, field)

// Template 5023.
constexpr Row kRows[] = {
    {.id = kDataType,
     .kind = ControlKind::Combo,
     .label = L(kDataType),
     .field = Option(AT(dataType), text::kDataTypes),
     .enabled = Held},
    {.id = kInterval,
     .kind = ControlKind::Combo,
     .label = L(kInterval),
     .column = 2,
     .field = {.show = Show::Option, .type = Stored::S16, .offset = AT(interval)},
     .enabled = Held,
     .options = IntervalOptions},
    {.id = kDirectory,
     .kind = ControlKind::Edit,
     .label = L(kDirectory),
     .row = 1,
     .field = Text(AT(backupFolder), 10, 8, RecordPage::kBlockRecord),
     .enabled = Held},
    {.id = kBackup,
     .kind = ControlKind::Combo,
     .label = L(kBackup),
     .row = 1,
     .column = 2,
     .field = Option(AT(autoBackup), text::kBackups),
     .enabled = Held},
    {.id = kOverwrite,
     .kind = ControlKind::Combo,
     .label = L(kOverwrite),
     .row = 2,
     .field = Option(AT(cyclic), text::kNoYes),
     .enabled = Held},
    // The trigger is kept in the block but never shown: no label either.
    {.id = kTrigger,
     .kind = ControlKind::Combo,
     .row = 2,
     .column = 3,
     .field = Option(AT(trigger), text::kTriggers),
     .enabled = Held,
     .visible = [](const RecordPage&) { return false; }},
    {.id = kMark,
     .kind = ControlKind::Combo,
     .label = L(kMark),
     .row = 3,
     .enabled = Held,
     .select = [](RecordPage& p, int i) { return p.SelectMark(i); },
     .choosesPlaceOf = RecordPage::kMarkRecord},
    {.id = kEnable,
     .kind = ControlKind::Combo,
     .label = L(kEnable),
     .row = 3,
     .column = 2,
     .field = Option(offsetof(RecordMark, enable), text::kNoYes, RecordPage::kMarkRecord),
     .enabled = Held},
    {.id = kName,
     .kind = ControlKind::Edit,
     .label = L(kName),
     .row = 4,
     .field = Text(offsetof(RecordMark, name), 16, 10, RecordPage::kMarkRecord),
     .enabled = MarkEnabled},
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

#undef AT

// Both the entries offered and the range SelectMark accepts come from this count, which keeps
// mark_ in 0 .. 9.
constexpr int kMarks = 10;

}  // namespace

std::span<const RecordInterval> RecordIntervals() { return kIntervals; }

std::vector<Row> RecordPage::RowsOf() { return {std::begin(kRows), std::end(kRows)}; }

RecordPage::RecordPage(const ImageView& image, const cfg::TextTable& texts)
    : TableLogic(RowsOf(), texts, image.model().input.form(texts.language)),
      image_(image),
      row_(*RowOfPage(image.model(), kRecordPage)) {}

// The mark slice follows mark_: with mark_ = 2 it starts two RecordMark sizes after marks and is
// one RecordMark long. Without a held block the span is empty.
std::span<std::uint8_t> RecordPage::Record(int record) const {
    if (!Held()) return {};
    const std::span<std::uint8_t> block = image_.Slot(row_, 0);
    if (record == kBlockRecord) return block;
    return block.subspan(offsetof(RecordBlock, marks) + sizeof(RecordMark) * static_cast<std::size_t>(mark_),
                         sizeof(RecordMark));
}

// A mark's bytes are the block's: either change marks the block.
void RecordPage::Changed(int /*record*/) { image_.Mark(row_, 0); }

// Labels count from 1 while mark_ counts from 0, so "1" stands at selection 0.
void RecordPage::Show(cfg::PageView& view) const {
    auto& marks = view[kMark];
    for (int m = 1; m <= kMarks; ++m) marks.items.push_back(std::to_string(m));
    marks.selection = mark_;
}

// An index outside 0 .. 9, such as -1, leaves the chosen mark as it was; Record relies on this for
// its slice.
cfg::Outcome RecordPage::SelectMark(int index) {
    if (index >= 0 && index < kMarks) mark_ = index;
    return {};
}

}  // namespace k04
