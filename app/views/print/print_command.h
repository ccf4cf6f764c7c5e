#pragma once
// The view's print and print-preview commands for the page shown: the circle
// chart's channel check, the header texts asked for when a note is on, then
// the printer dialog or the preview, which draw through the printouts. Each
// returns false when the user cancelled or nothing could be printed.
#include <memory>

#include "views/model/circle_state.h"
#include "views/model/curve_state.h"
#include "views/model/data_list_state.h"

class QWidget;

namespace acquisition {
class CDataManager;
}

namespace views::print {

enum class PrintTarget { Printer, Preview };

bool RunCurvePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                   const CurveState& curve);
bool RunListPrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                  const DataListState& list);
bool RunCirclePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                    const CircleState& circle);

}  // namespace views::print
