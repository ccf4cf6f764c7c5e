// Calibration dialog (template 5021): the section count and the points that
// count enables, each value taken only inside -9999 .. 30000 in units of the
// channel's last decimal.
#include "calibration_dialog.h"

#include <cmath>
#include <string>
#include <utility>

#include "input_record.h"
#include "tseries_text_ids.h"

namespace tseries {
namespace {

using cfg::ControlKind;
using cfg::Show;
using cfg::Stored;
using Row = cfg::Control<CalibrationDialog>;

// With precision 2 the scale is 100 and the limits are about -99.99 and 300. The extra 0.0001 of a
// unit keeps the end values themselves inside despite floating-point rounding.
cfg::Range PointRange(const CalibrationDialog& d) {
    const double scale = std::pow(10.0, d.Precision());
    return {-9999.0001 / scale, 30000.0001 / scale};
}

int Decimals(const CalibrationDialog& d) { return d.Precision(); }

// The point number is a template argument, so each point gets a function of its own that takes
// just the dialog.
template <int i>
bool InUse(const CalibrationDialog& d) {
    // n sections need n + 1 points: 3 sections enable points 0 to 3. The first test is needed
    // because point 0 would otherwise pass with no sections.
    return d.Sections() > 0 && i <= d.Sections();
}

template <int i>
void AddPoint(std::vector<Row>& rows) {
    // Measured and calibrated values are two separate runs of 16-bit numbers, so point i lies 2 *
    // i bytes behind the start of its run.
    const auto value = [](int id, std::size_t at, int column) {
        return Row{.id = id,
                   .kind = ControlKind::NumEdit,
                   .row = 2 + i,
                   .column = column,
                   .field = {.show = Show::Number, .type = Stored::S16, .offset = at + 2 * static_cast<std::size_t>(i)},
                   .enabled = InUse<i>,
                   .decimals = Decimals,
                   .range = PointRange};
    };
    // Point 3, for instance, has label 5231 and edits 5212 and 5213, all in row 5. Show later
    // replaces this text with the numbered one.
    rows.push_back({.id = 5228 + i, .kind = ControlKind::Label, .text = text::kPoint, .row = 2 + i});
    rows.push_back(value(CalibrationDialog::MeasuredId(i), calibration::kMeasured, 1));
    rows.push_back(value(CalibrationDialog::CalibratedId(i), calibration::kCalibrated, 2));
}

template <std::size_t... i>
void AddPoints(std::vector<Row>& rows, std::index_sequence<i...>) {
    (AddPoint<static_cast<int>(i)>(rows), ...);
}

// Declared ahead because RowsOf names it; the definition stands at the end, where it uses the
// dialog's texts.
cfg::Options SectionOptions(const CalibrationDialog&);

}  // namespace

std::vector<Row> CalibrationDialog::RowsOf() {
    std::vector<Row> rows{
        {.id = kSectionId,
         .kind = ControlKind::Combo,
         .label = text::kSections,
         .field = {.show = Show::Option, .type = Stored::U8, .offset = calibration::kSections},
         .options = SectionOptions},
        {.id = 5204, .kind = ControlKind::Label, .text = text::kMeasured, .row = 1, .column = 1},
        {.id = 5205, .kind = ControlKind::Label, .text = text::kCalibrated, .row = 1, .column = 2},
    };
    // The sequence 0 .. kPoints - 1 is expanded at compile time, as AddPoint needs its number as a
    // constant.
    AddPoints(rows, std::make_index_sequence<calibration::kPoints>());
    return rows;
}

// RowsOf is static, so it can run before the base class and the members exist.
CalibrationDialog::CalibrationDialog(std::span<uint8_t> record, int precision, const cfg::TextTable& texts,
                                     const numedit::NumEditForm& form)
    : TableLogic(RowsOf(), texts, form), copy_(record), precision_(precision) {}

int CalibrationDialog::Sections() const {
    const int stored = copy_.bytes()[calibration::kSections];
    // Also guards the enabling of points: a stored 200 counts as 0 and leaves them all disabled.
    return stored <= calibration::kMaxSections ? stored : 0;
}

// Edits work on copy_ through Record, so the caller's record gets them by this Commit; a dialog
// dropped without it leaves that record as it was.
cfg::Outcome CalibrationDialog::Accept() {
    copy_.Commit();
    return {};
}

void CalibrationDialog::Show(cfg::PageView& view) const {
    const std::string format(Texts().Text(text::kPoint));
    // The placeholder is replaced by hand, not through a printf call, so a text that lacks it is
    // simply shown unchanged on every point.
    const std::size_t at = format.find("%d");
    for (int i = 0; i < calibration::kPoints; ++i) {
        std::string label = format;
        // Points count from 0 in the code and from 1 on the screen: point 0 reads 1 and point 10
        // reads 11.
        if (at != std::string::npos) label.replace(at, 2, std::to_string(i + 1));
        view[5228 + i].text = label;
    }
}

namespace {

// The item order matters: an item's position equals its section count, with the off text at 0, and
// Sections reads the stored byte as that count.
cfg::Options SectionOptions(const CalibrationDialog& d) {
    cfg::Options options;
    options.items.emplace_back(d.Texts().Text(text::kSectionsOff));
    for (int n = 1; n <= calibration::kMaxSections; ++n) options.items.push_back(std::to_string(n));
    return options;
}

}  // namespace

}  // namespace tseries
