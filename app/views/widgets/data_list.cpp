/*
 * Shows records as a table whose positions, selection and scrolling are all held in state_. Input
 * handlers first change that state and then call Redraw, which paints the grid and the visible
 * rows into the off-screen image and asks for an update; paintEvent only copies the image to the
 * screen. RecalcLayout must run whenever the size, the data or a column width changes, because it
 * measures the state again, places the scroll bars and replaces the image. The new image is blank,
 * so the contents return only with the next Redraw.
 */
#include "views/widgets/data_list.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/widgets/accelerators.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/clipboard.h"

using namespace views;

namespace {

// These colours hold red in the lowest byte and blue in the highest, as kRed shows, the reverse of
// the usual RGB notation. They have to go through ColorRef before they reach the painter.
constexpr uint32_t kChannelArea = 0x5E5E5E;
constexpr uint32_t kFixedColumns = 0xC0C0C0;
constexpr uint32_t kSelectionBand = 0x5E4040;
constexpr uint32_t kSelectionEnds = 0xCA9696;
constexpr uint32_t kChannelLines = 0xCACACA;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kRow = kListRowHeight;
constexpr int kHeader = kListHeaderRows * kListRowHeight;

// Translates Qt's slider actions into the list's own. Actions without a counterpart, such as a
// jump to the minimum or maximum, become Other.
ScrollAction ActionOf(int action) {
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineBack;
        case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineForward;
        case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageBack;
        case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageForward;
        case QAbstractSlider::SliderMove: return ScrollAction::Track;
        default: return ScrollAction::Other;
    }
}

}  // namespace

CDataList::CDataList(QWidget* parent) : QWidget(parent) {
    // The follow switch of the base class then reads and writes the flag inside state_, so the two
    // can't differ.
    BindFollow(state_.FollowFlag());
    // Qt no longer clears the background, so paintEvent has to cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is held, and the cursor would not change
    // over a column border.
    setMouseTracking(true);
    // Creates the first image; Redraw, paintEvent and Picture use m_memDC without a null check.
    RecalcLayout();
}

CDataList::~CDataList() = default;

const _tagDevConfig* CDataList::Config() const { return m_pData ? m_pData->Config() : nullptr; }

void CDataList::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    // Without a configuration the state keeps the values it had. Nothing is painted here, so the
    // caller has to follow with Redraw.
    if (const _tagDevConfig* config = Config()) {
        state_.SetData(config->ChannelCount, static_cast<int>(config->RecordInterval), config->FirstTime,
                       config->LastTime);
    }
    RecalcLayout();
}

void CDataList::RecalcLayout() {
    state_.Layout({0, 0, width(), height()}, Config());
    UpdateScrollBars();
    // The image has the size of the state's drawing area, so this comes after Layout has worked
    // that area out.
    m_memDC = std::make_unique<ORVEL::CMemDC>(Q(state_.Drawing()));
}

void CDataList::UpdateScrollBars() {
    if (state_.VerticalBarMade()) {
        // Each bar is made once, when the state first calls for it; later passes only move it to
        // its current strip and show it.
        if (!m_vertical) {
            m_vertical = new QScrollBar(Qt::Vertical, this);
            m_vertical->setObjectName(QStringLiteral("100"));
            m_vertical->setRange(0, state_.VerticalRange());
            // One page is a hundredth of the range but at least 1: a range of 5000 gives 50, and a
            // range of 40 gives 0, raised to 1.
            m_vertical->setPageStep(std::max(state_.VerticalRange() / 100, 1));
            connect(m_vertical, &QScrollBar::actionTriggered, this,
                    [this](int action) { OnScroll(m_vertical, action, true); });
        }
        m_vertical->setGeometry(Q(state_.VerticalStrip()));
        m_vertical->show();
    }
    if (state_.HorizontalBarShown()) {
        if (!m_horizontal) {
            m_horizontal = new QScrollBar(Qt::Horizontal, this);
            m_horizontal->setObjectName(QStringLiteral("101"));
            m_horizontal->setRange(0, std::max(state_.HorizontalRange(), 0));
            connect(m_horizontal, &QScrollBar::actionTriggered, this,
                    [this](int action) { OnScroll(m_horizontal, action, false); });
        }
        m_horizontal->setGeometry(Q(state_.HorizontalStrip()));
        m_horizontal->show();
    }
}

// Qt emits actionTriggered after moving the slider position but before it changes the value. The
// state can therefore decide where the step really ends, and writing that position back replaces
// the one Qt proposed.
void CDataList::OnScroll(QScrollBar* bar, int action, bool vertical) {
    const ScrollAction what = ActionOf(action);
    if (vertical) {
        state_.VerticalScroll(what, bar->sliderPosition());
        bar->setSliderPosition(state_.VerticalPosition());
    } else {
        state_.HorizontalScroll(what, bar->sliderPosition());
        bar->setSliderPosition(state_.FirstVisibleChannel());
    }
    Redraw();
}

void CDataList::Redraw() {
    QImage& image = m_memDC->Image();
    image.fill(ButtonFace());
    // A configuration exists only while m_pData is set, so the drawing methods may use m_pData
    // without testing it.
    if (const _tagDevConfig* config = Config(); config && state_.HasData()) {
        QPainter painter(&image);
        DrawGrid(painter, *config);
        DrawRows(painter, *config);
    }
    // Wheel, keys and found times move the list without touching the bar, so its slider is brought
    // into line here.
    if (m_vertical) m_vertical->setSliderPosition(state_.VerticalPosition());
    update();
}

// Paints from back to front: fills, selection band, grid lines, selection frame, then the header.
// The header comes late so that it covers whatever the earlier steps drew into its area.
void CDataList::DrawGrid(QPainter& painter, const _tagDevConfig& config) {
    const int right = state_.Drawing().Width();
    const int bottom = state_.Drawing().Height();
    const int w0 = state_.Width(0);
    const int fixed = state_.ChannelAreaLeft();
    const QColor grey = ColorRef(kChannelArea);

    painter.fillRect(0, 0, right, bottom, grey);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, right - 1, bottom - 1);
    painter.fillRect(0, 0, fixed, bottom - 1, ColorRef(kFixedColumns));

    const bool selection = state_.SelectionShown();
    const int64_t lo = state_.SelectionLowRow();
    const int64_t hi = state_.SelectionHighRow();
    // Rows far off screen are held just outside it.
    const auto rowY = [&](int64_t row) {
        // Limiting the row before narrowing to int keeps a distant selection from overflowing,
        // while its edge still falls outside the picture.
        return static_cast<int>(std::clamp<int64_t>(row * kRow, -kRow, bottom + kRow));
    };
    if (selection) {
        // Selection rows are counted from the top of the widget, header included. With several
        // rows the band spans the space between the two end rows, which get their own lighter fill
        // below; with a single row it lies on that row.
        int top = hi > lo ? rowY(lo) + 20 : rowY(lo);
        const int bandBottom = hi > lo ? rowY(hi) + 1 : rowY(lo) + 21;
        // A band that starts above the data area is cut at the header, so its dotted top edge
        // stays visible.
        if (bandBottom > kHeader) top = std::max(top, kHeader);
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(ColorRef(kSelectionBand));
        painter.drawRect(QRect(QPoint(fixed, top), QPoint(right - 1, bandBottom - 1)));
        painter.setBrush(Qt::NoBrush);
        for (const int64_t row : {lo, hi}) {
            if (rowY(row) >= kHeader) painter.fillRect(fixed, rowY(row), right - fixed, kRow, ColorRef(kSelectionEnds));
        }
    }

    const std::vector<ListColumn> columns = state_.VisibleColumns(config, right);
    // Each line is drawn twice, the second time one pixel further on in the other colour, which
    // gives the grid its raised look.
    for (const auto& [colour, shift] : {std::pair{ColorRef(kChannelLines), 0}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(colour);
        for (int y = kHeader + shift; y < bottom; y += kRow) painter.drawLine(fixed, y, right, y);
        for (const ListColumn& column : columns) {
            if (column.index >= 2 && column.left < right)
                painter.drawLine(column.left + shift, 0, column.left + shift, bottom);
        }
    }
    for (const auto& [colour, shift] : {std::pair{grey, 0}, std::pair{ColorRef(kWhite), 1}}) {
        painter.setPen(colour);
        for (int y = kHeader + shift; y < bottom; y += kRow) painter.drawLine(0, y, fixed, y);
    }
    painter.setPen(grey);
    for (const int x : {0, w0, fixed}) painter.drawLine(x, 0, x, bottom);
    painter.setPen(Qt::black);
    for (const int x : {1, fixed + 1}) painter.drawLine(x, 0, x, bottom);

    if (selection) {
        const int top = rowY(lo);
        const int frameBottom = rowY(hi + 1) + 1;
        painter.setPen(grey);
        painter.drawLine(0, top, fixed, top);
        painter.drawLine(0, top + 1, fixed, top + 1);
        painter.drawLine(2, top + 1, 2, frameBottom);
        painter.drawLine(3, top + 1, 3, frameBottom);
        // Inside the selection grey lies below white, the reverse of the pairs in the other rows,
        // so the selected cells look pressed in.
        for (int y = top + 21; y < frameBottom && y < bottom; y += kRow) {
            if (y >= kHeader) painter.drawLine(0, y, fixed, y);
        }
        painter.setPen(ColorRef(kWhite));
        for (int y = top + 20; y <= frameBottom && y < bottom; y += kRow) {
            if (y >= kHeader) painter.drawLine(0, y, fixed, y);
        }
        painter.drawLine(fixed, top, fixed, frameBottom);
    }

    painter.fillRect(0, 0, right - 1, kHeader, ColorRef(kFixedColumns));
    painter.setPen(Qt::black);
    painter.drawLine(0, 1, right - 1, 1);
    painter.drawLine(0, 1, 0, bottom);
    painter.setPen(ColorRef(kWhite));
    painter.drawLine(1, 2, right - 1, 2);
    painter.drawLine(1, 2, 1, bottom);
    for (size_t i = 1; i < columns.size() && columns[i].left <= right; ++i) {
        const int x = columns[i].left;
        painter.setPen(grey);
        painter.drawLine(x, 2, x, kHeader);
        painter.setPen(ColorRef(kWhite));
        painter.drawLine(x + 1, 3, x + 1, kHeader + 1);
    }

    painter.setFont(ChartFont(kTimesFace, 14));
    painter.setPen(Qt::black);
    DrawLineText(painter, QRect(0, 0, w0, kHeader).adjusted(2, 2, -2, -2), Qs(ViewText(kTextSequence)),
                 Qt::AlignHCenter);
    DrawLineText(painter, QRect(w0, 0, state_.Width(1), kHeader).adjusted(4, 4, -4, -4), Qs(ViewText(kTextTime)),
                 Qt::AlignHCenter);
    for (const ListColumn& column : columns) {
        // Columns 0 and 1 are the sequence number and the time. The channel check keeps the index
        // within the channels the state knows.
        if (column.index < 2 || column.Channel() >= state_.channels()) continue;
        const _tagChnlInfo& info = config.Chnl[column.Channel()];
        DrawLineText(painter, QRect(column.left, 0, column.width, kRow).adjusted(2, 2, -2, -2),
                     Qs(ChannelNameText(*m_pData, info.Name)), Qt::AlignHCenter);
        DrawLineText(painter, QRect(column.left, kRow, column.width, kRow).adjusted(4, 4, -4, -4),
                     Qs("[ " + ChannelNameText(*m_pData, info.Unit) + " ]"), Qt::AlignHCenter);
    }
}

void CDataList::DrawRows(QPainter& painter, const _tagDevConfig& config) {
    const int right = state_.Drawing().Width();
    const int visibleRows = state_.VisibleRows();
    const std::vector<ListColumn> columns = state_.VisibleColumns(config, right);
    const int64_t lo = state_.SelectionLowRow();
    const int64_t hi = state_.SelectionHighRow();
    painter.setFont(ChartFont(ViewText(kTextFontSystem), 12));
    // Rows are found by time, not by a record index: each row is RowSpan later than the one above.
    // The loop ends when the screen is full or the last record is passed.
    Time t = state_.TopTime();
    for (int r = kListHeaderRows, drawn = 0; drawn < visibleRows && t <= state_.last(); ++r, ++drawn) {
        const int y = r * kRow;
        // The row number r includes the header, like the selection limits. Below the two header
        // rows the first record is row 2, so a selection from 2 to 4 turns the first three records
        // red.
        painter.setPen(lo <= r && r <= hi ? ColorRef(kRed) : QColor(Qt::black));
        for (const ListColumn& column : columns) {
            const QRect cell = QRect(column.left, y, column.width, kRow).adjusted(4, 4, -4, -4);
            if (column.index == 0) {
                DrawLineText(painter, cell, QString::number(state_.SequenceNumber(t)), Qt::AlignHCenter);
            } else if (column.index == 1) {
                DrawLineText(painter, cell, Qs(app_text::FormatDateTimeText(t, false)), Qt::AlignHCenter);
            }
        }
        for (const ListColumn& column : columns) {
            if (column.index < 2 || column.Channel() >= state_.channels()) continue;
            int alarm = kAlarmNormal;
            const std::string text = m_pData->GetChannelValueText(&alarm, column.Channel(), static_cast<uint64_t>(t));
            // Red needs both an alarm and a channel whose state is shown; a listed channel in
            // another state stays white even during an alarm.
            const bool red = config.Chnl[column.Channel()].State == kChannelShown && alarm != kAlarmNormal;
            painter.setPen(ColorRef(red ? kRed : kWhite));
            DrawLineText(painter, QRect(column.left, y, column.width, kRow).adjusted(4, 4, -4, -4), Qs(text),
                         Qt::AlignHCenter);
        }
        t += state_.RowSpan();
    }
    state_.ScrollDown(0);
}

void CDataList::CopyToClipboard() {
    if (m_pData) PutTextOnClipboard(state_.CopyText(*m_pData));
}

void CDataList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ButtonFace());
    painter.drawImage(m_memDC->Rect().topLeft(), m_memDC->Image());
}

void CDataList::resizeEvent(QResizeEvent*) {
    RecalcLayout();
    Redraw();
}

void CDataList::mousePressEvent(QMouseEvent* event) {
    // Any button takes the focus, so that the arrow keys and accelerators work after a click.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    state_.PressLeft(p.x(), p.y(), event->modifiers().testFlag(Qt::ShiftModifier), Config());
    Redraw();
}

void CDataList::mouseMoveEvent(QMouseEvent* event) {
    if (!m_pData) return;
    const QPoint p = event->position().toPoint();
    // A border being dragged comes first, since the left button is also down then and the move
    // would otherwise change the selection. New widths alter the layout, hence RecalcLayout before
    // Redraw.
    if (state_.Resizing()) {
        state_.ResizeTo(p.x(), p.y());
        RecalcLayout();
        Redraw();
        return;
    }
    // Exact comparison: a second button or any modifier stops the drag from changing the
    // selection.
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        // Repainting and the signal are skipped when the state reports no change, which spares
        // work on small moves within a row.
        if (state_.DragSelection(p.y())) {
            Redraw();
            emit cursorsMoved(state_.SelectionStart(), state_.SelectionEnd());
        }
        return;
    }
    if (const _tagDevConfig* config = Config()) {
        setCursor(state_.HoverBorder(p.x(), p.y(), *config) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    }
}

void CDataList::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) state_.ReleaseLeft();
    // The menu opens on release, and only over the drawing area, not over the scroll bar strips.
    if (event->button() == Qt::RightButton && state_.Drawing().Contains(p.x(), p.y())) {
        emit contextMenuRequested(event->globalPosition().toPoint());
    }
}

void CDataList::wheelEvent(QWheelEvent* event) {
    state_.Wheel(event->angleDelta().y());
    Redraw();
}

void CDataList::keyPressEvent(QKeyEvent* event) {
    // Accelerators go first, so a key that is bound to a command never scrolls the list.
    if (const int command = AcceleratorCommand(*event)) {
        emit commandRequested(command);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        state_.ScrollDown(1);
        Redraw();
        return;
    }
    if (event->key() == Qt::Key_Up) {
        state_.ScrollUp(1);
        Redraw();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parent widget can handle
    // them.
    QWidget::keyPressEvent(event);
}
