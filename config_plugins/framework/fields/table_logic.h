#pragma once
// The logic of a page that is a table of controls: what each row shows is read
// from its field and its rules; what the user enters goes through the row into
// the record, and the record's mark is set when its bytes changed, so looking
// at a page never marks anything. A disabled control takes nothing: this is
// the one place that asks. Every text reaches its field the one way, typed,
// pasted or chosen (StoreText with the row's range or hold and check). A
// stored value the row would not take as it stands is shown as it is, marked
// (ControlView::outOfRange), and listed with those of the places the page's
// selectors choose (OutOfRangeFields), by the same rules. A page derives from TableLogic<ItsClass> (a dialog from
// TableLogic<ItsClass, IDialogLogic>) and says which records its fields are in, what a change marks, and what no row
// says.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control.h"
#include "field.h"
#include "numedit/num_edit_form.h"
#include "numedit/num_text.h"
#include "page_view.h"
#include "text_table.h"

namespace cfg {

template <class Page, class Interface = IPageLogic>
class TableLogic : public Interface {
public:
    TableLogic(std::vector<Control<Page>> rows, const TextTable& texts, const numedit::NumEditForm& form)
        : rows_(std::move(rows)), texts_(texts), form_(form) {}

    PageView View() const override {
        PageView view;
        for (const Control<Page>& row : rows_) {
            if (row.id == 0) continue;
            ControlView& control = view[row.id];
            control.enabled = !row.enabled || row.enabled(Self());
            control.visible = !row.visible || row.visible(Self());
            const std::span<std::uint8_t> record = Record(row.field.record);
            if (row.field.show == Show::None || record.empty()) continue;
            Options options;
            const Resolved resolved = Resolve(row, record, options);
            LoadField(record, resolved, texts_, form_, control);
            control.outOfRange = OutOfRangeNote(record, resolved, control, texts_.language, form_);
        }
        Show(view);
        return view;
    }

    Outcome Edit(int id, std::string_view text) override {
        const Control<Page>* row = Taking(id);
        if (row == nullptr) return {};
        if (row->checkText) {
            std::string refused = row->checkText(Self(), text);
            if (!refused.empty()) return {std::move(refused)};
        }
        if (row->edit) return row->edit(Mutable(), text);
        if (row->field.show != Show::Number && row->field.show != Show::Text) return {};
        const std::span<std::uint8_t> record = Record(row->field.record);
        if (record.empty()) return {};
        Options options;
        const Resolved resolved = Resolve(*row, record, options);
        NumberCheck check;
        if (row->check) check = [this, row](double value) { return row->check(Self(), value); };
        Outcome outcome;
        EditRecord(row->field.record, [&] {
            outcome = StoreText(record, resolved, text, form_, check);
            if (outcome.message.empty() && row->stored) row->stored(Mutable());
        });
        return outcome;
    }

    Outcome Select(int id, int index) override {
        const Control<Page>* row = Taking(id);
        if (row == nullptr) return {};
        if (row->select) return row->select(Mutable(), index);
        const std::span<std::uint8_t> record = Record(row->field.record);
        if ((row->field.show != Show::Option && row->field.show != Show::Check) || record.empty()) return {};
        Options options;
        const Resolved resolved = Resolve(*row, record, options);
        EditRecord(row->field.record, [&] {
            if (StoreIndex(record, resolved, index, texts_) && row->stored) row->stored(Mutable());
        });
        return {};
    }

    Outcome Press(int id) override {
        const Control<Page>* row = Taking(id);
        return row != nullptr && row->press ? row->press(Mutable()) : Outcome{};
    }

    // A text that is no "1.0E" text, typed into an exponent field, is replaced
    // by what the record holds.
    bool TextChanged(int id, std::string_view text) override {
        const Control<Page>* row = Taking(id);
        return row != nullptr && row->exponent && row->exponent(Self()) && !numedit::IsExponentText(text);
    }

    // Every stored value the page would not take that its controls show
    // marked, the first `most` of them: in the records on show, and in every
    // place its selectors choose (each channel, output, group), the place on
    // show staying. Each as "label: value", "place > label: value" where a
    // selector chose it (a text without its value).
    std::vector<std::string> OutOfRangeFields(std::size_t most) override {
        std::vector<std::string> found;
        const PageView here = View();
        const auto unchosen = [this](const Control<Page>& row) {
            return std::none_of(rows_.begin(), rows_.end(),
                                [&](const Control<Page>& other) { return other.choosesPlaceOf == row.field.record; });
        };
        Collect(here, unchosen, {}, most, found);
        for (const Control<Page>& selector : rows_) {
            if (selector.choosesPlaceOf == kNoRecord) continue;
            const auto shown = here.find(selector.id);
            if (shown == here.end()) continue;
            const ControlView& places = shown->second;
            const auto ofPlace = [&](const Control<Page>& row) { return row.field.record == selector.choosesPlaceOf; };
            for (std::size_t i = 0; i < places.items.size() && found.size() < most; ++i) {
                // A selector that takes no choice now shows its one place.
                if (!places.enabled && static_cast<int>(i) != places.selection) continue;
                if (places.enabled) Select(selector.id, static_cast<int>(i));
                Collect(View(), ofPlace, places.items[i], most, found);
            }
            if (places.enabled && places.selection >= 0) Select(selector.id, places.selection);
        }
        return found;
    }

    std::span<const Control<Page>> Rows() const { return rows_; }
    const TextTable& Texts() const { return texts_; }
    const numedit::NumEditForm& Form() const { return form_; }

    // Runs an edit of the page's own and reports Changed(record) when the
    // record's bytes changed.
    template <class Edit>
    void EditRecord(int record, const Edit& edit) {
        const std::span<std::uint8_t> bytes = Record(record);
        const std::vector<std::uint8_t> before(bytes.begin(), bytes.end());
        edit();
        if (!std::equal(before.begin(), before.end(), bytes.begin(), bytes.end())) Changed(record);
    }

protected:
    // The bytes of one of the page's records as it stands (empty when the page
    // has none now).
    virtual std::span<std::uint8_t> Record(int record) const = 0;
    // The record's bytes were changed by the user.
    virtual void Changed(int record) = 0;
    // What no row says: controls of the page's own state.
    virtual void Show(PageView& view) const { (void)view; }

private:
    const Page& Self() const { return static_cast<const Page&>(*this); }

    // Adds the rows `taken` of a view that show their value marked, named
    // with `place` when there is one.
    template <class Taken>
    void Collect(const PageView& view, const Taken& taken, const std::string& place, std::size_t most,
                 std::vector<std::string>& found) const {
        for (const Control<Page>& row : rows_) {
            if (found.size() >= most) return;
            const auto shown = view.find(row.id);
            if (row.id == 0 || shown == view.end() || !ShowsOutOfRange(shown->second) || !taken(row)) continue;
            std::string name = place.empty() ? std::string() : place + " > ";
            name += LabelOf(row);
            // A text the field could not hold is not repeated: its bytes are
            // what is wrong with it.
            if (row.field.show == Show::Option)
                name += ": " + std::to_string(ReadInteger(Record(row.field.record), row.field));
            else if (row.field.show == Show::Number)
                name += ": " + shown->second.text;
            found.push_back(std::move(name));
        }
    }

    // What names a row to the user: its label, its own text, or else the
    // label that opens its line of the page (a control's label, or a label
    // control's text, as a shift's number opens its line).
    std::string LabelOf(const Control<Page>& row) const {
        int id = row.label != 0 ? row.label : row.text;
        int opening = row.column;
        for (const Control<Page>& other : rows_) {
            if (row.label != 0 || row.text != 0) break;
            const int names = other.label != 0 ? other.label : other.kind == ControlKind::Label ? other.text : 0;
            if (other.row == row.row && other.column < opening && names != 0) {
                id = names;
                opening = other.column;
            }
        }
        return id == 0 ? "#" + std::to_string(row.id) : TrimmedLabel(texts_.Text(id));
    }
    Page& Mutable() { return static_cast<Page&>(*this); }

    // The row of a control that takes input now: an enabled one.
    const Control<Page>* Taking(int id) const {
        const auto found = std::find_if(rows_.begin(), rows_.end(), [id](const auto& row) { return row.id == id; });
        if (found == rows_.end() || id == 0 || (found->enabled && !found->enabled(Self()))) return nullptr;
        return &*found;
    }

    Resolved Resolve(const Control<Page>& row, std::span<const std::uint8_t> record, Options& options) const {
        int decimals = row.field.decimals;
        if (row.decimals) {
            decimals = row.decimals(Self());
        } else if (row.field.decimalsAt != kNoField) {
            decimals = KeptDecimals(record, row.field);
        }
        const Range range = row.range ? row.range(Self()) : Range{row.field.minimum, row.field.maximum};
        if (row.options) options = row.options(Self());
        Hold hold;
        if (row.hold) hold = [this, &row](std::int64_t stored) { return row.hold(Self(), stored); };
        return {row.field,      decimals, range, row.exponent && row.exponent(Self()), row.options ? &options : nullptr,
                std::move(hold)};
    }

    std::vector<Control<Page>> rows_;
    const TextTable& texts_;
    numedit::NumEditForm form_;
};

}  // namespace cfg
