#pragma once
// The circle chart on paper: the chart at the right of the page, at its left
// the title, the header lines chosen in the circle print settings, the notes
// and the file tags.
#include "views/model/circle_state.h"
#include "views/print/print_page.h"

class QPrinter;

namespace acquisition {
class CDataManager;
}

namespace views::print {

// Whether the chart's channel list fits beside the printout's other lines;
// `largest` gets the most it could hold. The view refuses to print with the
// message kTextTooManyChannels of that count when it does not.
bool CheckPrintChannels(const acquisition::CDataManager& data, const CircleState& circle,
                        const CirclePrintSettings& settings, int* largest);

void PaintCirclePage(QPainter& painter, const PageMetrics& metrics, const acquisition::CDataManager& data,
                     const CircleState& circle, const CirclePrintSettings& settings);

// One page; false when there is nothing to print or the printer cannot start.
bool PrintCircle(QPrinter& printer, const acquisition::CDataManager& data, const CircleState& circle,
                 const CirclePrintSettings& settings);

}  // namespace views::print
