// The T6BS pages a model has, as the table check over every plug-in sees them.
#include "input_record.h"
#include "layout.h"
#include "pages.h"
#include "t6bs_models.h"
#include "text_ids.h"
#include "tseries_text_ids.h"

namespace t6bs {
namespace {

// Dialogs are checked as pages of their own, numbered after the pages.
constexpr int kCalibrationDialog = 100;

template <class Page>
cfg::PageTables PageOf(int kind, int caption, const std::vector<cfg::Control<Page>>& rows, std::size_t bytes) {
    return {kind, caption, cfg::ControlsOf<Page>(rows), {bytes}};
}

cfg::PluginTables Describe(const tseries::Model& model) {
    cfg::PluginTables tables{model.code, {}};
    tables.pages.push_back(PageOf<SystemPage>(kSystemPage, text::kCaptionSystem, SystemPage::RowsOf(), 20));
    tables.pages.push_back({kDisplayPage,
                            text::kCaptionDisplay,
                            cfg::ControlsOf<DisplayPage>(DisplayPage::RowsOf()),
                            {292, display::kGroupBytes}});
    tables.pages.push_back(PageOf<InputPage>(kInputPage, text::kCaptionInput,
                                             InputPage::RowsOf((model.variants & kCalibration) != 0), kInputBytes));
    if ((model.variants & kCalibration) != 0)
        tables.pages.push_back(
            PageOf<tseries::CalibrationDialog>(kCalibrationDialog, tseries::text::kCalibrationCaption,
                                               tseries::CalibrationDialog::RowsOf(), tseries::calibration::kBytes));
    tables.pages.push_back(PageOf<OutputPage>(kOutputPage, text::kCaptionOutput, OutputPage::RowsOf(), kOutputBytes));
    tables.pages.push_back(PageOf<FlowPage>(kFlowPage, text::kCaptionFlow, FlowPage::RowsOf(), kFlowBytes));
    tables.pages.push_back(PageOf<AlarmPage>(kAlarmPage, text::kCaptionAlarm, AlarmPage::RowsOf(), kAlarmBytes));
    tables.pages.push_back({kReportPage,
                            text::kCaptionReport,
                            cfg::ControlsOf<ReportPage>(ReportPage::RowsOf()),
                            {report::kReportBytes, report::kChannelBytes}});
    tables.pages.push_back(PageOf<RecordPage>(kRecordPage, text::kCaptionRecord, RecordPage::RowsOf(), 20));
    tables.pages.push_back(PageOf<PrintPage>(kPrintPage, text::kCaptionPrint,
                                             PrintPage::RowsOf((model.variants & kFullPrintPage) != 0), 8));
    tables.pages.push_back(PageOf<CommPage>(kCommPage, text::kCaptionComm, CommPage::RowsOf(), 36));
    return tables;
}

}  // namespace

cfg::PluginTables Tables776() { return Describe(kT6BS776); }
cfg::PluginTables Tables770() { return Describe(kT6BS770); }
cfg::PluginTables Tables778() { return Describe(kT6BS778); }
cfg::PluginTables Tables772() { return Describe(kT6BS772); }
cfg::PluginTables Tables779() { return Describe(kT6BS779); }

}  // namespace t6bs
