#pragma once
// The data list on paper: pages of forty rows of the selected range, sixteen
// listed channels at a time, framed, under a title and the file's tags, with
// the device, the record interval and the page number at the foot.
#include <memory>

#include "views/model/data_list_state.h"
#include "views/print/print_page.h"

class QPrinter;

namespace acquisition {
class CDataManager;
}

namespace views::print {

// The range the list's selection prints (the whole rest of the file from a
// single-click selection).
ListPrintRange ListRangeOfSelection(const DataListState& list);

// Pages of the list's selection: each group of channels for every forty rows.
int ListPrintPageCount(const acquisition::CDataManager& data, const DataListState& list);

// Draws page `page` (counted from 1); the curve print settings give the margins.
void PaintListPage(QPainter& painter, const PageMetrics& metrics, const acquisition::CDataManager& data,
                   const DataListState& list, const CurvePrintSettings& settings, int page);

// Prints the pages of the printer's page range (every page when none is set),
// one sheet each; false when nothing could be printed.
bool PrintDataList(QPrinter& printer, const acquisition::CDataManager& data, const DataListState& list,
                   const CurvePrintSettings& settings);

}  // namespace views::print
