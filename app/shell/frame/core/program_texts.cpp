#include "shell/frame/core/program_texts.h"

#include "acquisition/acquisition_texts.h"

#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"
#include "views/model/view_texts.h"

namespace frame {

std::vector<app_text::TextTable> ProgramTextTables() {
    return {app_text::CommonTexts(), acquisition::AcquisitionTexts(), ShellTexts(), views::ViewTexts()};
}

bool RegisterProgramTexts() {
    bool all = true;
    for (const app_text::TextTable& table : ProgramTextTables()) all = app_text::RegisterTextTable(table) && all;
    return all;
}

}  // namespace frame
