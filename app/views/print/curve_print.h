#pragma once
// The trend curve on paper: the plot range the chart shows, with its scales
// and curves, under a title and a header line and above a footer of the
// channel legend, the notes and the file tags.
#include <memory>

#include "views/model/curve_state.h"
#include "views/print/print_page.h"

class QPrinter;

namespace acquisition {
class CDataManager;
}

namespace views::print {

void PaintCurvePage(QPainter& painter, const PageMetrics& metrics,
                    std::shared_ptr<const acquisition::CDataManager> data, const CurveState& curve,
                    const CurvePrintSettings& settings);

// One page; false when there is nothing to print or the printer cannot start.
bool PrintCurve(QPrinter& printer, std::shared_ptr<const acquisition::CDataManager> data, const CurveState& curve,
                const CurvePrintSettings& settings);

}  // namespace views::print
