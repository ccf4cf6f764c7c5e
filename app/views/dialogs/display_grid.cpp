/*
 * Creates the curve and bar-graph controls once, then places them in a caller's grid next to
 * labels made on the spot. The caller supplies the captions through a function and the number
 * ranges through the limits.
 */
#include "views/dialogs/display_grid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/clr_btn.h"
#include "views/dialogs/dialog_parts.h"

namespace views::dialogs {
namespace {

constexpr int kEditWidth = 70;

}  // namespace

// Members are initialised in declaration order, so text(1012) runs before text is moved into
// text_; declaring text_ first could leave an emptied function to call.
DisplayGrid::DisplayGrid(std::function<QString(int control)> text, const DisplayGridLimits& limits)
    : timeGrid(IntegerEdit(1008, limits.timeGridLow, limits.timeGridHigh, kEditWidth)),
      background(Named<app_controls::CClrBtn>(1010)),
      grid(Named<app_controls::CClrBtn>(1011)),
      showGrid(Named<QCheckBox>(1012, text(1012))),
      barRows(IntegerEdit(1081, limits.rowsLow, limits.rowsHigh, kEditWidth)),
      barColumns(IntegerEdit(1082, limits.columnsLow, limits.columnsHigh, kEditWidth)),
      text_(std::move(text)) {}

// Fills three rows from first, so with first 2 the next free row is 5; AddBarRows fills two.
void DisplayGrid::AddCurveRows(QGridLayout* layout, int first) const {
    const auto label = [this](int control) { return Named<QLabel>(control, text_(control)); };
    layout->addWidget(label(3000), first, 0);
    layout->addWidget(timeGrid, first, 1);
    layout->addWidget(label(3001), first, 2);
    layout->addWidget(label(3002), first + 1, 0);
    layout->addWidget(background, first + 1, 1);
    layout->addWidget(label(3003), first + 2, 0);
    layout->addWidget(grid, first + 2, 1);
    layout->addWidget(showGrid, first + 2, 2);
}

void DisplayGrid::AddBarRows(QGridLayout* layout, int first) const {
    const auto label = [this](int control) { return Named<QLabel>(control, text_(control)); };
    layout->addWidget(label(3004), first, 0);
    layout->addWidget(barRows, first, 1);
    layout->addWidget(label(3005), first + 1, 0);
    layout->addWidget(barColumns, first + 1, 1);
}

}  // namespace views::dialogs
