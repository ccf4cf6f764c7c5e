#pragma once
// The file information a history view writes into panes 1 to 5 of the main
// frame's status bar: device alias, channel count, record period, record
// interval and total time.
#include <array>
#include <string>

#include "acquisition/data_manager.h"

namespace views {

using StatusPaneTexts = std::array<std::string, 5>;

// Empty texts without a configuration block.
StatusPaneTexts FileInfoTexts(const acquisition::CDataManager& data);
// The panes' names alone, when no file is shown.
StatusPaneTexts NoFileInfoTexts();

}  // namespace views
