/*
 * Builds three dialogs over parts of a math block: a section table, the gas composition and the
 * oil properties. Make pairs a dialog's logic with its caption and a layout computed from its
 * rows. Edits go to a working copy of the caller's block, and Accept commits that copy; the gas
 * dialog first demands that its shares add up to 100. The section dialog also holds its row count
 * outside the copy until Accept writes it.
 */
#include "math_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "math_ids.h"
#include "platform/byte_order.h"

namespace k04::math {
namespace {

using cfg::ControlKind;

// With 3 decimals this is stored as 999999000, which still fits the pair's 32-bit value.
constexpr double kTableMaximum = 999999;
// With at most 3 decimals per share the tolerance only absorbs the rounding of
// the sum in double precision.
constexpr double kSumLow = 99.999999, kSumHigh = 100.000001;

template <class Dialog>
MathDialog Dialog_(std::unique_ptr<Dialog> logic, const cfg::TextTable& texts, int caption) {
    // The layout needs the concrete dialog type and a logic that is still owned here, so it is
    // computed before the move below leaves the pointer null.
    MathDialog dialog{std::string(texts.Text(caption)), cfg::LayoutOf<Dialog>(logic->Rows()), nullptr};
    dialog.logic = std::move(logic);
    return dialog;
}

template <class Dialog>
cfg::Control<Dialog> NumberAt(int id, cfg::Field field, double minimum, double maximum, int row, int column,
                              int label = 0) {
    // The field was passed by value, so the range lands on this control's copy and the shared
    // field description stays as it is.
    field.minimum = minimum;
    field.maximum = maximum;
    return {.id = id, .kind = ControlKind::NumEdit, .label = label, .row = row, .column = column, .field = field};
}

template <class Dialog>
cfg::Control<Dialog> Heading(int textId, int row, int column, int id = 0) {
    return {.id = id, .kind = ControlKind::Label, .text = textId, .row = row, .column = column};
}

const SectionTable& TableOf(SectionKind kind) {
    switch (kind) {
        case SectionKind::kC: return kCTable;
        case SectionKind::kE: return kETable;
        case SectionKind::kPressureK:
        case SectionKind::kFrequencyK: break;
    }
    // Both K kinds edit the same bytes of the block; they differ in the heading Show gives the
    // node column.
    return kKTable;
}

// "%.3f" and "%%" of a text of the table, filled in.
std::string SumText(std::string_view format, double sum) {
    std::string text(format);
    char number[32];
    // The number is formatted with a fixed format and then put into the text, so the text itself
    // never acts as a printf format. With a sum of 99.5, "%.3f%%" becomes "99.500%"; a text
    // without these marks comes out unchanged.
    std::snprintf(number, sizeof number, "%.3f", sum);
    if (const auto at = text.find("%.3f"); at != std::string::npos) text.replace(at, 4, number);
    if (const auto at = text.find("%%"); at != std::string::npos) text.replace(at, 2, "%");
    return text;
}

}  // namespace

// The section table.

std::vector<cfg::Control<SectionDialog>> SectionDialog::RowsOf(const SectionTable& table) {
    // The rows are the same for all section kinds apart from their fields, so the two column
    // headings start with the pressure and C texts and Show replaces them by kind.
    std::vector<cfg::Control<SectionDialog>> rows = {
        {.id = ids::kSectionCount,
         .kind = ControlKind::Combo,
         .label = text::kLabel + ids::kSectionCount,
         .select = [](SectionDialog& d, int i) { return d.SetCount(i); }},
        Heading<SectionDialog>(text::kIndex, 1, 0),
        Heading<SectionDialog>(text::kPressureNode, 1, 1, ids::kNodeHeader),
        Heading<SectionDialog>(text::kCValue, 1, 2, ids::kValueHeader),
    };
    for (int r = 0; r < table.rows; ++r) {
        // Row number texts must have consecutive ids: r = 0 takes kRowNumber + 1. The grid row is
        // 2 + r because the count and the headings come first.
        rows.push_back(Heading<SectionDialog>(text::kRowNumber + r + 1, 2 + r, 0, ids::SectionRowLabel(r)));
        rows.push_back(NumberAt<SectionDialog>(ids::SectionNode(r), table.Node(r), 0, kTableMaximum, 2 + r, 1));
        rows.push_back(NumberAt<SectionDialog>(ids::SectionValue(r), table.Value(r), 0, kTableMaximum, 2 + r, 2));
    }
    return rows;
}

SectionDialog::SectionDialog(std::span<std::uint8_t> block, SectionKind kind, const cfg::TextTable& texts,
                             const numedit::NumEditForm& form)
    : TableLogic(RowsOf(TableOf(kind)), texts, form),
      copy_(block),
      kind_(kind),
      table_(TableOf(kind)),
      // A count past the table's rows is shown, and written back, as its last row.
      count_(std::min<int>(MathBlockView(block).SectionCount(TableOf(kind)), TableOf(kind).rows)) {}

MathDialog SectionDialog::Make(std::span<std::uint8_t> block, SectionKind kind, const cfg::TextTable& texts,
                               const numedit::NumEditForm& form) {
    return Dialog_(std::make_unique<SectionDialog>(block, kind, texts, form), texts, text::kSectionCaption);
}

// Rows up to the count take entries; a single segment has no node.
bool SectionDialog::Takes(int id) const {
    // Position() is the zero-based choice in the count list. With 3 segments it is 2, so rows 0 to
    // 2 are open; with one segment it is 0, which opens the first value but not its node. Ids
    // outside the table, such as the count itself, always pass.
    for (int r = 0; r < table_.rows; ++r) {
        if (id == ids::SectionValue(r)) return r <= Position();
        if (id == ids::SectionNode(r)) return r <= Position() && Position() > 0;
    }
    return true;
}

cfg::PageView SectionDialog::View() const {
    cfg::PageView view = TableLogic::View();
    // This replaces the enabled state the base view came with, so it has to follow the base call.
    for (auto& [id, control] : view) control.enabled = Takes(id);
    return view;
}

cfg::Outcome SectionDialog::Edit(int id, std::string_view text) {
    // The same rule as in View, applied to the data: an entry for a closed row gives an empty
    // outcome and never reaches the copy.
    return Takes(id) ? TableLogic::Edit(id, text) : cfg::Outcome{};
}

void SectionDialog::Show(cfg::PageView& view) const {
    auto& count = view[ids::kSectionCount];
    for (int n = 1; n <= table_.rows; ++n) count.items.push_back(std::to_string(n));
    count.selection = Position();
    // A frequency table differs from a pressure table in its node heading alone; both show the K
    // value heading.
    const bool frequency = kind_ == SectionKind::kFrequencyK;
    view[ids::kNodeHeader].text = Texts().Text(frequency ? text::kFrequencyNode : text::kPressureNode);
    const int value = kind_ == SectionKind::kC   ? text::kCValue
                      : kind_ == SectionKind::kE ? text::kEValue
                                                 : text::kKValue;
    view[ids::kValueHeader].text = Texts().Text(value);
}

cfg::Outcome SectionDialog::SetCount(int position) {
    // A position outside the list, such as -1 for no selection, leaves the count alone. Lowering
    // the count clears nothing: the closed rows keep their numbers in the copy and are committed
    // with it.
    if (position >= 0 && position < table_.rows) count_ = position + 1;
    return {};
}

cfg::Outcome SectionDialog::Accept() {
    // The count goes into the copy before Commit, or the block would keep the old one. It is
    // written in the table's own width, four bytes for C and E and one for K, although reading
    // takes just the low byte.
    const cfg::Field count{.type = table_.countType, .offset = table_.countAt};
    cfg::WriteInteger(copy_.bytes(), count, count_);
    copy_.Commit();
    return {};
}

// The gas composition.

std::vector<cfg::Control<GasDialog>> GasDialog::RowsOf(cfg::PluginLanguage language) {
    std::vector<cfg::Control<GasDialog>> rows;
    for (int i = 0; i < kGasCount; ++i) {
        // Two blocks of nine rows: gas 10 lands in row 1, column 2. The label texts must follow
        // the order of the gas fractions in the block.
        rows.push_back(
            NumberAt<GasDialog>(ids::GasEdit(i), GasFraction(i), 0, 100, i % 9, 2 * (i / 9), text::kGasLabel + i));
    }
    // The sum label's id depends on the language. SumLabel() makes the same choice for Show, and
    // the two must agree or the sum would miss its label.
    const int sum = language == cfg::PluginLanguage::kEnglish ? ids::kGasSumEnglish : ids::kGasSumChinese;
    rows.push_back(Heading<GasDialog>(text::kGasSum, 9, 0, sum));
    return rows;
}

GasDialog::GasDialog(std::span<std::uint8_t> block, const cfg::TextTable& texts, const numedit::NumEditForm& form)
    : TableLogic(RowsOf(texts.language), texts, form), copy_(block) {}

MathDialog GasDialog::Make(std::span<std::uint8_t> block, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form) {
    return Dialog_(std::make_unique<GasDialog>(block, texts, form), texts, text::kGasCaption);
}

int GasDialog::SumLabel() const {
    return Texts().language == cfg::PluginLanguage::kEnglish ? ids::kGasSumEnglish : ids::kGasSumChinese;
}

double GasDialog::Sum() const {
    const MathBlockView block(copy_.bytes());
    double sum = 0;
    // Shares are read from the copy, so the sum follows entries not yet accepted. Each is scaled
    // by its own decimals: 955 with 1 decimal adds 95.5.
    for (int i = 0; i < kGasCount; ++i) sum += block.Number(GasFraction(i));
    return sum;
}

void GasDialog::Show(cfg::PageView& view) const { view[SumLabel()].text = SumText(Texts().Text(text::kGasSum), Sum()); }

cfg::Outcome GasDialog::Accept() {
    const double sum = Sum();
    // A sum off by one thousandth is already refused: 99.999 is too low and 100.001 too high. The
    // message is returned before Commit, so the caller's block keeps its old composition.
    if (sum < kSumLow) return {std::string(Texts().Text(text::kGasSumLow))};
    if (sum > kSumHigh) return {std::string(Texts().Text(text::kGasSumHigh))};
    copy_.Commit();
    return {};
}

// The oil property table.

std::vector<cfg::Control<OilDialog>> OilDialog::RowsOf() {
    std::vector<cfg::Control<OilDialog>> rows = {
        Heading<OilDialog>(text::kIndex, 0, 0),
        Heading<OilDialog>(text::kOilTemperature, 0, 1),
        Heading<OilDialog>(text::kOilDensity, 0, 2),
        Heading<OilDialog>(text::kOilHeat, 0, 3),
    };
    for (int r = 0; r < kOilRows; ++r) {
        rows.push_back(Heading<OilDialog>(text::kRowNumber + r + 1, 1 + r, 0));
        // Temperature is the one signed pair of the row, so it may go below zero: -999.99 is
        // stored as -99999 with 2 decimals. Density and specific heat are unsigned and start at 0.
        rows.push_back(NumberAt<OilDialog>(ids::OilTemperature(r), OilTemperature(r), -999.99, 9999.99, 1 + r, 1));
        rows.push_back(NumberAt<OilDialog>(ids::OilDensity(r), OilDensity(r), 0, 9999.999, 1 + r, 2));
        rows.push_back(NumberAt<OilDialog>(ids::OilHeat(r), OilSpecificHeat(r), 0, 9999.999, 1 + r, 3));
    }
    return rows;
}

OilDialog::OilDialog(std::span<std::uint8_t> block, const cfg::TextTable& texts, const numedit::NumEditForm& form)
    : TableLogic(RowsOf(), texts, form), copy_(block) {}

MathDialog OilDialog::Make(std::span<std::uint8_t> block, const cfg::TextTable& texts,
                           const numedit::NumEditForm& form) {
    return Dialog_(std::make_unique<OilDialog>(block, texts, form), texts, text::kOilCaption);
}

// Rows need not rise and zero rows are kept: the table is the user's.
cfg::Outcome OilDialog::Accept() {
    copy_.Commit();
    return {};
}

}  // namespace k04::math
