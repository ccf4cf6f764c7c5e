#include "views/live/view_all_disp.h"

#include <QMouseEvent>
#include <QPainter>

#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "views/document/document_texts.h"
#include "views/live/live_cells.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/mem_dc.h"

using namespace views;

namespace {

const QColor kStaleValueColour(0x90, 0x90, 0x90);

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QFont FontOf(const char* family, int pixelHeight) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(std::max(1, pixelHeight));
    return font;
}

void DrawFrame(QPainter& painter, const QRect& r, bool sunken) {
    const QColor light = sunken ? Qt::black : Qt::white;
    const QColor dark = sunken ? Qt::white : Qt::black;
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void DrawCell(QPainter& painter, QRect r, const LiveCell* cell, const _tagViewAllParam& param) {
    DrawFrame(painter, r, false);
    r.adjust(1, 1, -1, -1);
    DrawFrame(painter, r, true);
    r.adjust(1, 1, -1, -1);
    if (cell == nullptr) {
        painter.fillRect(r, ColorRef(param.BKClr));
        return;
    }
    painter.fillRect(r, ColorRef(cell->colours.background));
    const int g = r.height() / 5;
    const QFont label = FontOf("Microsoft YaHei", g * 9 / 10);
    painter.setPen(Qt::white);
    painter.setFont(label);
    const QRect top(r.left(), r.top(), r.width(), g);
    painter.drawText(QRect(top.left() + 2, top.top(), top.width() / 2, top.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(cell->channelName));
    if (!cell->instrumentName.empty()) {
        painter.drawText(QRect(top.center().x(), top.top(), top.width() / 2 - 2, top.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(cell->instrumentName));
    }
    painter.setFont(FontOf("Times New Roman", static_cast<int>(g * 2.5)));
    // A value of an instrument whose link is down is its last one: greyed.
    painter.setPen(cell->stale ? kStaleValueColour : ColorRef(cell->colours.value));
    painter.drawText(QRect(r.left(), r.top() + g, r.width(), 3 * g), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(cell->valueText));
    painter.setPen(Qt::white);
    const QRect bottom(r.left(), r.top() + 4 * g, r.width(), g);
    if (!cell->accumulated.empty()) {
        painter.setFont(FontOf("Times New Roman", g));
        painter.drawText(QRect(bottom.left() + 2, bottom.top(), bottom.width() * 2 / 3, g),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(cell->accumulated));
    }
    painter.setFont(label);
    painter.drawText(QRect(bottom.left() + bottom.width() * 2 / 3, bottom.top(), bottom.width() / 3 - 2, g),
                     Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(cell->unit));
}

}  // namespace

CViewAllDisp::CViewAllDisp(const acquisition::CModuleList& ports, bool multiDevice, QWidget* parent)
    : QWidget(parent), ports_(ports), multiDevice_(multiDevice) {
    setObjectName(QStringLiteral("1194"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_memDC = std::make_unique<ORVEL::CMemDC>(QRect(0, 0, 1, 1));
}

CViewAllDisp::~CViewAllDisp() = default;

const QImage& CViewAllDisp::Picture() const { return m_memDC->Image(); }

void CViewAllDisp::Redraw() {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    const ViewAllLayout layout(param, CountShownLiveChannels(ports_), currentPage_, width(), height());
    currentPage_ = layout.CurrentPage();
    pageCount_ = layout.PageCount();
    m_memDC = std::make_unique<ORVEL::CMemDC>(QRect(0, 0, std::max(1, width()), std::max(1, height())));
    QPainter painter(&m_memDC->Image());
    if (pageCount_ > 1) {
        painter.fillRect(ToQRect(layout.PageStrip()), QColor(0xC0, 0xC0, 0xC0));
        painter.setFont(FontOf("Microsoft YaHei", 16));
        for (int page = 1; page <= pageCount_; ++page) {
            const QRect button = ToQRect(layout.PageButton(page));
            DrawFrame(painter, button, page == currentPage_);
            painter.setPen(Qt::white);
            painter.drawText(
                button, Qt::AlignCenter | Qt::TextSingleLine,
                QString::fromStdString(FormatNumbers(app_text::LoadString(app_text::IDS_PAGE_NUMBER), {page})));
        }
    }
    painter.fillRect(ToQRect(layout.CellArea()), QColor(0xBF, 0xBF, 0xBF));
    const std::vector<LiveCell> cells = LiveCellsOnPage(ports_, layout, param, multiDevice_);
    std::vector<const LiveCell*> bySlot(static_cast<size_t>(layout.CellsPerPage()), nullptr);
    for (const LiveCell& cell : cells) bySlot[static_cast<size_t>(cell.slot)] = &cell;
    for (int slot = 0; slot < layout.CellsPerPage(); ++slot) {
        DrawCell(painter, ToQRect(layout.Cell(slot)), bySlot[static_cast<size_t>(slot)], param);
    }
    painter.end();
    update();
}

void CViewAllDisp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_memDC->Image());
}

void CViewAllDisp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Redraw();
}

void CViewAllDisp::mouseReleaseEvent(QMouseEvent* event) {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    const ViewAllLayout layout(param, CountShownLiveChannels(ports_), currentPage_, width(), height());
    const QPoint at = event->position().toPoint();
    if (const auto page = layout.PageAt(at.x(), at.y())) {
        currentPage_ = *page;
        Redraw();
    }
    QWidget::mouseReleaseEvent(event);
}
