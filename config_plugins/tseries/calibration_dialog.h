#pragma once
// The calibration dialog of the T-series input pages without widgets: one
// channel's sectioned correction, up to ten sections through up to eleven
// points of a measured and a corrected value, edited on a private copy of the
// channel's calibration record that OK writes back. The values are scaled by
// the channel's precision, which the dialog only reads.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "numedit/num_edit_form.h"
#include "record_copy.h"
#include "table_logic.h"

namespace tseries {

class CalibrationDialog final : public cfg::TableLogic<CalibrationDialog, cfg::IDialogLogic> {
public:
    CalibrationDialog(std::span<uint8_t> record, int precision, const cfg::TextTable& texts,
                      const numedit::NumEditForm& form);
    static std::vector<cfg::Control<CalibrationDialog>> RowsOf();

    // The control numbers of point i (0 .. 10).
    static constexpr int MeasuredId(int i) { return 5206 + 2 * i; }
    static constexpr int CalibratedId(int i) { return 5207 + 2 * i; }
    static constexpr int kSectionId = 5203;

    // The sections in use; a stored count above ten is none that the box
    // offers, and enables no point.
    int Sections() const;
    int Precision() const { return precision_; }

    cfg::Outcome Accept() override;

protected:
    std::span<std::uint8_t> Record(int) const override { return copy_.bytes(); }
    void Changed(int) override {}
    void Show(cfg::PageView& view) const override;

private:
    mutable cfg::RecordCopy copy_;
    int precision_;
};

}  // namespace tseries
