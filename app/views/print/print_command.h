#pragma once
// The view's print and print-preview commands for the page shown: the circle
// chart's channel check, the header texts asked for when a note is on, then
// the printer dialog or the preview, which draw through the printouts. Each
// returns false when the user cancelled or nothing could be printed.
#include <functional>
#include <memory>

#include "views/model/circle_state.h"
#include "views/model/curve_state.h"
#include "views/model/data_list_state.h"

class QPrinter;
class QWidget;

namespace acquisition {
class CDataManager;
}

namespace views::print {

enum class PrintTarget { Printer, Preview };

// What a preview shows; the statistics table is the one printout laid out
// upright, every other is on its side.
enum class PrintMode { Curve = 0, DataList = 1, Circle = 2, Sterilization = 3, Statistics = 4 };

// Draws every page of a printout on the printer it is given (the preview's or
// the one the user chose); false when nothing could be drawn.
using PrintPages = std::function<bool(QPrinter&)>;

// Shows the printout in a preview whose own button prints it, offering pages
// 1..pages; false when the user closed it without printing.
bool OpenPrintPreview(QWidget* owner, PrintMode mode, int pages, const PrintPages& print);

bool RunCurvePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                   const CurveState& curve);
bool RunListPrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                  const DataListState& list);
bool RunCirclePrint(QWidget* parent, PrintTarget target, std::shared_ptr<const acquisition::CDataManager> data,
                    const CircleState& circle);

}  // namespace views::print
