/*
 * A push button that paints itself as a swatch of its colour and opens a colour dialog when
 * clicked. SetColour repaints without a signal; ColourChanged follows a pick in the dialog.
 */
#include "controls/clr_btn.h"

#include <QColorDialog>
#include <QPainter>

#include "controls/colour_ref.h"

namespace app_controls {

CClrBtn::CClrBtn(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(48, 22);
    connect(this, &QPushButton::clicked, this, &CClrBtn::Pick);
}

void CClrBtn::SetColour(int32_t colour) {
    colour_ = colour;
    update();
}

void CClrBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = rect();
    if (isDown() || hasFocus()) {
        painter.fillRect(area, palette().button());
        // Makes room for the frame: a 48 by 22 button shows a 44 by 18 swatch here, otherwise 46
        // by 20.
        area.adjust(1, 1, -1, -1);
        painter.setPen(palette().windowText().color());
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(palette().mid().color());
        painter.drawRoundedRect(area.adjusted(0, 0, -1, -1), 5, 5);
    }
    painter.fillRect(area.adjusted(1, 1, -1, -1), ColorRef(colour_));
}

void CClrBtn::Pick() {
    const QColor chosen = QColorDialog::getColor(ColorRef(colour_), this);
    // A cancelled dialog returns an invalid colour, so the old one stays.
    if (!chosen.isValid()) return;
    SetColour(static_cast<int32_t>(ToColorRef(chosen)));
    emit ColourChanged(colour_);
}

}  // namespace app_controls
