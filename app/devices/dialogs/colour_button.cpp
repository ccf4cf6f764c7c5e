/*
 * Keeps the colour as a 0x00BBGGRR number and converts to Qt's colour only for the picker and for
 * painting. A click opens the picker.
 */
#include "devices/dialogs/colour_button.h"

#include <QColorDialog>
#include <QPainter>

namespace devices {

QColor FromColourRef(uint32_t colourRef) {
    // Red sits in the lowest byte: 0x0000FF is pure red, 0xFF0000 pure blue.
    return QColor(static_cast<int>(colourRef & 0xFF), static_cast<int>((colourRef >> 8) & 0xFF),
                  static_cast<int>((colourRef >> 16) & 0xFF));
}

uint32_t ToColourRef(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(60, 24);
    connect(this, &QPushButton::clicked, this, &ColourButton::Choose);
}

void ColourButton::SetColourRef(uint32_t colourRef) {
    // Drops the top byte, so the value read back has colour bits only.
    colourRef_ = colourRef & 0xFFFFFF;
    update();
}

void ColourButton::Choose() {
    const QColor chosen = QColorDialog::getColor(FromColourRef(colourRef_), this);
    // A cancelled picker returns an invalid colour, and the old one stays.
    if (chosen.isValid()) SetColourRef(ToColourRef(chosen));
}

void ColourButton::paintEvent(QPaintEvent* event) {
    // The button is painted first, since it would otherwise cover the colour patch.
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect().adjusted(5, 5, -5, -5), FromColourRef(colourRef_));
}

}  // namespace devices
