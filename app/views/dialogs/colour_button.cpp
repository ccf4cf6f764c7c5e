/*
 * Draws a colour swatch as a push button and converts between COLORREF values and QColor. A click
 * runs Pick, which stores the choice through SetColour and then emits ColourChanged; SetColour
 * alone emits nothing.
 */
#include "views/dialogs/colour_button.h"

#include <QColorDialog>
#include <QPainter>

namespace views::dialogs {

// Red is the lowest byte: 0x000080FF gives red 255, green 128, blue 0. The top byte is ignored.
QColor FromColorRef(int32_t colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

int32_t ToColorRef(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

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
        area.adjust(1, 1, -1, -1);
        painter.setPen(palette().windowText().color());
        // A one-pixel outline extends one pixel past its rectangle on the right and bottom, hence
        // the -1.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    } else {
        painter.setPen(palette().mid().color());
        painter.drawRoundedRect(area.adjusted(0, 0, -1, -1), 5, 5);
    }
    painter.fillRect(area.adjusted(1, 1, -1, -1), FromColorRef(colour_));
}

void CClrBtn::Pick() {
    const QColor chosen = QColorDialog::getColor(FromColorRef(colour_), this);
    // Cancelling the colour dialog returns an invalid colour; the old one stays and no signal is
    // sent.
    if (!chosen.isValid()) return;
    SetColour(ToColorRef(chosen));
    emit ColourChanged(colour_);
}

}  // namespace views::dialogs
