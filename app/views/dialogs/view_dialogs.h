#pragma once
// What the history view calls to open its dialogs. Each runs modally over
// `parent` and says whether the user accepted; the view then redraws as each
// line says.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "acquisition/data_manager.h"

namespace views::dialogs {

// Display defaults (command 32787): true when OK saved XViewDef.ini.
bool EditViewDefaults(QWidget* parent);

// Overall display settings (32846): true when OK saved [ViewAllParam];
// redraw the overall display.
bool EditViewAllParam(QWidget* parent);

// Data filter (32839): true when OK set *step (at least 1); redraw the list.
bool EditDataFilter(QWidget* parent, int* step);

// Channel hiding (32815) from the view's tab (1: the data list): true when OK
// wrote the display states into data's configuration; re-apply and refresh.
bool EditHiddenChannels(QWidget* parent, acquisition::CDataManager& data, int tab);

// Time range (32814): true when OK set *start and *end, within the records.
bool EditTimeRange(QWidget* parent, const acquisition::CDataManager& data, int64_t* start, int64_t* end);

// Find (32775): every press of "查找下一个" fills the record and calls
// `search`; returns when the user closes the dialog.
void OpenFind(QWidget* parent, const acquisition::CDataManager& data, acquisition::SearchRecord& record,
              std::function<void()> search);

// Add label (32781, curve tab, history files): true when the analyzer added
// it (redraw the curve); a refusal shows "Failed!".
bool AddLabelAt(QWidget* parent, acquisition::CDataManager& data, int64_t cursorTime);

// Label manager (32785): true when OK applied the changes (redraw the curve).
bool ManageLabels(QWidget* parent, acquisition::CDataManager& data);

}  // namespace views::dialogs
