/*
 * Builds the title text once, when the area is constructed, and paints from that stored copy, so a
 * later change of the setting shows only in a new area.
 */
#include "shell/frame/background_mdi_area.h"

#include <QPainter>

#include "controls/line_font.h"
#include "settings/language_settings.h"
#include "settings/program_facts.h"
#include "shell/frame/core/shell_texts.h"
#include "text/common_texts.h"

namespace frame {

QString BackgroundText() {
    const std::string text = GetBackgroundText();
    if (!text.empty()) return QString::fromStdString(text);
    return QString::fromStdString(GetProductShortName() + " " + GetVersionText() + app_text::LoadString(IDS_BLANK));
}

BackgroundMdiArea::BackgroundMdiArea(QWidget* parent) : QMdiArea(parent), text_(BackgroundText()) {
    setBackground(QColor(155, 155, 155));
}

void BackgroundMdiArea::paintEvent(QPaintEvent* event) {
    QMdiArea::paintEvent(event);
    QPainter painter(viewport());
    painter.setFont(app_controls::WithLineHeight(QFont("Times New Roman"), 80));
    const QRect band(0, 0, viewport()->width(), 100);
    painter.setPen(Qt::white);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, text_);
    painter.setPen(QColor(0, 52, 155));
    // The blue copy goes down last, two pixels up and left of the white one, so white shows only
    // as an edge below and right.
    painter.drawText(band.translated(-2, -2), Qt::AlignLeft | Qt::AlignTop, text_);
}

}  // namespace frame
