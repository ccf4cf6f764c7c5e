// The K04 pages a model has, as the table check sees them.
#include "input_page.h"
#include "math_page.h"
#include "plugin.h"
#include "record_page.h"
#include "text_ids.h"

namespace k04 {

cfg::PluginTables Describe(const Model& model) {
    cfg::PluginTables tables{model.code, {}};
    if (const BlockSlots* input = RowOfPage(model, kInputPage); input != nullptr) {
        const auto rows = InputPage::RowsOf(model.input);
        tables.pages.push_back({kInputPage, text::kCaptionInput, cfg::ControlsOf<InputPage>(rows), {input->size}});
    }
    if (const BlockSlots* math = RowOfPage(model, kMathPage); math != nullptr) {
        const auto rows = math::MathPage::RowsOf();
        tables.pages.push_back({kMathPage, text::kCaptionMath, cfg::ControlsOf<math::MathPage>(rows), {math->size}});
    }
    if (const BlockSlots* record = RowOfPage(model, kRecordPage); record != nullptr) {
        const auto rows = RecordPage::RowsOf();
        tables.pages.push_back(
            {kRecordPage, text::kCaptionRecord, cfg::ControlsOf<RecordPage>(rows), {record->size, sizeof(RecordMark)}});
    }
    return tables;
}

}  // namespace k04
