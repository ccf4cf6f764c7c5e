/*
 * Gathers the text tables of the subsystems into one list and registers them one after another.
 * The list is built afresh on each call and nothing is kept here, so registration and other users
 * of the list work from the same set.
 */
#include "shell/frame/core/program_texts.h"

#include "acquisition/acquisition_texts.h"
#include "acquisition/config_package/config_package_texts.h"
#include "acquisition/device_db/device_db_texts.h"
#include "acquisition/spreadsheet/spreadsheet_texts.h"
#include "devices/core/device_texts.h"
#include "devices/upload/device_tool_texts.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/export/export_texts.h"
#include "tools/file_info/file_info_texts.h"
#include "tools/open_preview/preview_texts.h"
#include "tools/save_range/save_range_texts.h"
#include "tools/search/search_texts.h"
#include "tools/splice/splice_texts.h"
#include "tools/statistics/statistics_texts.h"
#include "tools/sterilization/ster_texts.h"
#include "views/dialogs/dialog_texts.h"
#include "views/document/document_texts.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"

namespace frame {

// The order of this list is the order of registration. A table left out here is not registered by
// RegisterProgramTexts, even if its subsystem is linked in.
std::vector<app_text::TextTable> ProgramTextTables() {
    return {app_text::CommonTexts(),
            app_text::SystemReasonTexts(),
            acquisition::AcquisitionTexts(),
            ShellTexts(),
            views::ViewTexts(),
            views::DocumentTexts(),
            views::dialogs::ViewDialogTexts(),
            views::print::PrintTexts(),
            device_db::DeviceDbTexts(),
            config_package::ConfigPackageTexts(),
            spreadsheet::SpreadsheetTexts(),
            devices::DeviceTexts(),
            devices::DeviceToolTexts(),
            splice::SpliceTexts(),
            save_range::SaveRangeTexts(),
            file_info::FileInfoTexts(),
            sheet_export::ExportTexts(),
            tools::search::SearchTexts(),
            tools::open_preview::OpenPreviewTexts(),
            accumulation::AccumulationTexts(),
            statistics::StatisticsTexts(),
            sterilization::SterTexts()};
}

bool RegisterProgramTexts() {
    bool all = true;
    // The call stands to the left of && so that it runs even after an earlier table has failed;
    // with the operands swapped, the first failure would skip the remaining tables. The range-for
    // keeps the temporary list alive until the loop ends.
    for (const app_text::TextTable& table : ProgramTextTables()) all = app_text::RegisterTextTable(table) && all;
    return all;
}

}  // namespace frame
