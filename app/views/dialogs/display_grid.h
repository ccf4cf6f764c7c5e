#pragma once
// The curve's time grid and colours and the bar graph's rows and columns: the
// controls the display-defaults dialog and the display page of the file
// information both show, captioned from their own dialogs' tables (the same
// control ids in both) and differing only in the limits of their numbers.
#include <QString>
#include <functional>

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace app_controls {
class CClrBtn;
}

namespace views::dialogs {

struct DisplayGridLimits {
    int timeGridLow = 0;
    int timeGridHigh = 0;
    int rowsLow = 0;
    int rowsHigh = 0;
    int columnsLow = 0;
    int columnsHigh = 0;
};

class DisplayGrid {
public:
    // The controls, without a parent until they are laid out.
    DisplayGrid(std::function<QString(int control)> text, const DisplayGridLimits& limits);

    // The time grid with its unit, the background colour, and the grid
    // colour with its check box, from row `first` of `layout` on.
    void AddCurveRows(QGridLayout* layout, int first) const;
    // The bar graph's rows and columns, from row `first` of `layout` on.
    void AddBarRows(QGridLayout* layout, int first) const;

    QLineEdit* const timeGrid;
    app_controls::CClrBtn* const background;
    app_controls::CClrBtn* const grid;
    QCheckBox* const showGrid;
    QLineEdit* const barRows;
    QLineEdit* const barColumns;

private:
    std::function<QString(int control)> text_;
};

}  // namespace views::dialogs
