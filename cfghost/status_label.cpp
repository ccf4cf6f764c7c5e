/*
 * Keeps the full line as the label's text and shortens it only when painting, so a wider window
 * shows more of it without another Say.
 */
#include "status_label.h"

#include <QPainter>
#include <QStyle>

namespace cfghost {

StatusLabel::StatusLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The line takes the room that is left; its length asks for none.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

// Only the drawn text loses its line breaks; the tooltip keeps them.
void StatusLabel::Say(const QString& line, const QString& whole) {
    QString shown = line;
    shown.replace('\n', ' ');
    setText(shown);
    setToolTip(whole.isEmpty() ? line : whole);
}

QString StatusLabel::Shown() const { return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width()); }

// Replaces QLabel's own painting, which would draw the text uncut, but keeps the style, alignment
// and colours.
void StatusLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), Shown(), foregroundRole());
}

}  // namespace cfghost
