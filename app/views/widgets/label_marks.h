#pragma once
// The time labels of a history file drawn over a plot, the same on screen and
// on paper: at each label's time a line down the plot, the label's text, its
// date and time, and below them a row for each shown channel with a value
// then (colour square, name or number, value and unit), in further columns
// when the rows reach the plot's bottom. Screen and paper differ only in the
// sizes of `LabelMarkSizes`, the font and the colours.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <string>

#include "views/model/time_axis.h"

struct _tagDevConfig;
namespace acquisition {
class CDataManager;
}

namespace views {

struct LabelMarkSizes {
    int textTop = 0;         // the label text's top below the plot's top
    int textBottom = 18;     // its bottom, where the date or time line starts
    int timeLine = 14;       // height of the date line and of the time line
    int rowsBelowTime = 18;  // the channel rows start this far below the time line's top
    int row = 18;            // a channel row's height and its colour cell
    int inset = 2;           // the colour square inside its cell; the texts' indent from the line
    int bottomMargin = 20;   // a row that would start lower than this above the bottom opens a new column
    int columnGap = 30;      // between a column's widest row and the next column
};

struct LabelPlot {
    QRect plot;  // the plot, in the painter's coordinates
    Time start = 0;
    Time end = 0;
    QFont font;
    QColor line;  // the label's line and texts
};

// "%03d" of the channel's number (index + 1).
std::string ChannelNumberText(int channel);

// Every label with start <= t < end; the label list comes from the analyzer
// behind `data`, the display options from [LabelParam].
void PaintTimeLabels(QPainter& painter, const acquisition::CDataManager& data, const _tagDevConfig& config,
                     const LabelPlot& plot, const LabelMarkSizes& sizes);

}  // namespace views
