// The K04 pages a model has, as the table check sees them.
#include "input_page.h"
#include "math_dialogs.h"
#include "math_ids.h"
#include "math_page.h"
#include "plugin.h"
#include "record_page.h"
#include "text_ids.h"

namespace k04 {

// A page is listed when the model's table has a row for it, with the size of that row's block; a
// model with no such rows gets its code and an empty page list. The dialogs hang on the math row,
// so a model without it lists none of them.
cfg::PluginTables Describe(const Model& model) {
    cfg::PluginTables tables{model.code, {}};
    if (const BlockSlots* input = RowOfPage(model, kInputPage); input != nullptr) {
        const auto rows = InputPage::RowsOf(model.input);
        tables.pages.push_back({kInputPage, text::kCaptionInput, cfg::ControlsOf<InputPage>(rows), {input->size}});
    }
    if (const BlockSlots* math = RowOfPage(model, kMathPage); math != nullptr) {
        const auto rows = math::MathPage::RowsOf();
        tables.pages.push_back({kMathPage, text::kCaptionMath, cfg::ControlsOf<math::MathPage>(rows), {math->size}});
        // The page's dialogs work on the channel's block; each table is told
        // apart by its caption's text id and its variant.
        const auto dialog = [&](int variant, int caption, std::vector<cfg::ControlInfo> controls) {
            // The id is the caption's text id plus the variant, so the three section tables take
            // the caption's id, that id plus 1 and plus 2. These sums must not meet another page's
            // id if the tables are to stay apart.
            tables.pages.push_back({caption + variant, caption, std::move(controls), {math->size}});
        };
        using math::SectionDialog;
        dialog(0, math::text::kSectionCaption, cfg::ControlsOf<SectionDialog>(SectionDialog::RowsOf(math::kCTable)));
        dialog(1, math::text::kSectionCaption, cfg::ControlsOf<SectionDialog>(SectionDialog::RowsOf(math::kETable)));
        dialog(2, math::text::kSectionCaption, cfg::ControlsOf<SectionDialog>(SectionDialog::RowsOf(math::kKTable)));
        // The language's enum value serves as the variant, which gives each language's gas table
        // its own id.
        for (const auto language : {cfg::PluginLanguage::kEnglish, cfg::PluginLanguage::kChinese}) {
            const auto gas = math::GasDialog::RowsOf(language);
            dialog(static_cast<int>(language), math::text::kGasCaption, cfg::ControlsOf<math::GasDialog>(gas));
        }
        dialog(0, math::text::kOilCaption, cfg::ControlsOf<math::OilDialog>(math::OilDialog::RowsOf()));
    }
    if (const BlockSlots* record = RowOfPage(model, kRecordPage); record != nullptr) {
        const auto rows = RecordPage::RowsOf();
        // Two sizes here: the whole record block and the 498 bytes of one RecordMark.
        tables.pages.push_back(
            {kRecordPage, text::kCaptionRecord, cfg::ControlsOf<RecordPage>(rows), {record->size, sizeof(RecordMark)}});
    }
    return tables;
}

}  // namespace k04
