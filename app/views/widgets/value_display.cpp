/*
 * Shows the values at two cursor times as a table that is drawn into an off-screen image and
 * copied to the screen on each paint. New cursor times, a resize and a scroll action all run
 * RecalcLayout and then Redraw. The first refreshes state_, sets m_rcTable, places the scroll bar
 * and allocates a new image; the second fills that image with the grid and then the values. The
 * order matters, since the drawing takes its size from m_rcTable and the text must land on top of
 * the grid. The dialog only hosts the table and passes its calls on.
 */
#include "views/widgets/value_display.h"

#include <QPaintEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "text/date_time_text.h"
#include "views/model/view_texts.h"
#include "views/widgets/chart_paint.h"

using namespace views;

namespace {

constexpr uint32_t kDark = 0x5E5E5E;
constexpr uint32_t kLight = 0xC0C0C0;
constexpr uint32_t kRowLines = 0xCACACA;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kAlarm = 0x0000FF;
constexpr int kScrollWidth = 15;
// The bar starts beside the row of column captions, which begins at y 90, because the cursor rows
// above it do not scroll.
constexpr int kScrollTop = 92;

}  // namespace

CVauleDisplay::CVauleDisplay(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background of such a widget, so paintEvent has to cover its whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    RecalcLayout();
}

CVauleDisplay::~CVauleDisplay() = default;

// Stores the data without a redraw; the picture follows with the next SetCursorTimes, resize or
// scroll. A null manager, or one without a configuration, leaves the range in state_ as it was.
void CVauleDisplay::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    if (const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr) {
        state_.SetData(config->FirstTime, config->LastTime, static_cast<int>(config->RecordInterval));
    }
}

void CVauleDisplay::SetCursorTimes(Time a, Time b) {
    state_.SetCursors(a, b);
    // This replaces the image, so Redraw has to follow or the next paint shows one without the
    // table.
    RecalcLayout();
    Redraw();
}

void CVauleDisplay::RecalcLayout() {
    m_rcTable = rect();
    if (const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr) {
        state_.Update(*config);
        // The bar takes its 15 pixels from the table: in a widget 605 wide, right() goes from 604
        // to 589, the table is 590 wide and the bar covers x 590 to 604. Update comes first so
        // that ScrollNeeded judges the current configuration.
        if (state_.ScrollNeeded()) m_rcTable.setRight(m_rcTable.right() - kScrollWidth);
    }
    UpdateScrollBar();
    m_pBackDC = std::make_unique<ORVEL::CMemDC>(m_rcTable);
}

// Relies on m_rcTable being narrowed already, as the bar is placed just right of it. The bar is
// made when first needed, belongs to this widget as its Qt child, and is hidden rather than
// deleted afterwards.
void CVauleDisplay::UpdateScrollBar() {
    if (!state_.ScrollNeeded()) {
        if (m_scroll) m_scroll->hide();
        return;
    }
    if (!m_scroll) {
        m_scroll = new QScrollBar(Qt::Vertical, this);
        m_scroll->setObjectName(QStringLiteral("102"));
        m_scroll->setPageStep(1);
        // Qt emits this signal after moving the slider position but before changing the value, so
        // the handler can still correct the position. An action without a branch here, such as a
        // page step, leaves state_ alone, and the slider is put back to the first row.
        connect(m_scroll, &QScrollBar::actionTriggered, this, [this](int action) {
            if (action == QAbstractSlider::SliderSingleStepSub) {
                state_.LineUp();
            } else if (action == QAbstractSlider::SliderSingleStepAdd) {
                state_.LineDown();
            } else if (action == QAbstractSlider::SliderMove) {
                state_.Track(m_scroll->sliderPosition());
            }
            m_scroll->setSliderPosition(std::min(state_.FirstRow(), state_.MaxPosition()));
            RecalcLayout();
            Redraw();
        });
    }
    // The range is set before the position because Qt clamps a position to the current range.
    m_scroll->setRange(0, state_.MaxPosition());
    m_scroll->setGeometry(m_rcTable.right() + 1, kScrollTop, kScrollWidth,
                          std::max(m_rcTable.bottom() + 1 - kScrollTop, 0));
    m_scroll->setSliderPosition(state_.FirstRow());
    m_scroll->show();
}

// update() only queues a paint event, so the painter on the image is gone before paintEvent reads
// it.
void CVauleDisplay::Redraw() {
    QImage& image = m_pBackDC->Image();
    QPainter painter(&image);
    DrawGrid(painter);
    DrawValues(painter);
    update();
}

// Works in image coordinates, from 0, 0. Columns start at x 0, 140, 305 and 470, and value rows
// repeat every 20 pixels from y 120. Later lines cover earlier ones: the black line at y 90
// overwrites the top pixel of the white lines at x 306 and 471, so the order of the blocks is part
// of the look.
void CVauleDisplay::DrawGrid(QPainter& painter) {
    const int right = m_rcTable.width();
    const int bottom = m_rcTable.height();
    const QColor dark = ColorRef(kDark);
    painter.fillRect(0, 0, right, bottom, dark);
    const QColor light = ColorRef(kLight);
    // Shrinking each light area by one pixel per side leaves the dark fill showing as its frame.
    painter.fillRect(QRect(0, 0, right, 30).adjusted(1, 1, -1, -1), light);
    painter.fillRect(QRect(0, 0, 140, bottom).adjusted(1, 1, -1, -1), light);
    painter.fillRect(QRect(0, 90, right, 30).adjusted(1, 1, -1, -1), light);

    painter.setPen(dark);
    painter.drawLine(139, 0, 139, bottom);
    for (const int y : {29, 59, 89}) painter.drawLine(1, y, 139, y);
    for (int y = 119; y < bottom; y += 20) painter.drawLine(1, y, 139, y);
    painter.drawLine(0, 90, 139, 90);
    for (const int x : {305, 470}) {
        painter.drawLine(x, 0, x, 30);
        painter.drawLine(x, 90, x, 119);
    }
    painter.setPen(ColorRef(kWhite));
    for (int y = 120; y < bottom; y += 20) painter.drawLine(1, y, 139, y);
    painter.drawLine(141, 91, 141, 119);
    painter.drawLine(140, 91, right, 91);
    for (const int x : {306, 471}) {
        painter.drawLine(x, 1, x, 29);
        painter.drawLine(x, 90, x, 119);
    }
    painter.setPen(ColorRef(kRowLines));
    for (int y = 139; y < bottom; y += 20) painter.drawLine(140, y, right, y);
    painter.setPen(Qt::black);
    for (const int y : {30, 60, 90}) painter.drawLine(140, y, right, y);
    for (int y = 120; y < bottom; y += 20) painter.drawLine(140, y, right, y);
    painter.drawLine(140, 30, 140, 119);
    painter.drawLine(140, 120, 140, bottom);
    for (const int x : {305, 470}) {
        painter.drawLine(x, 30, x, 89);
        painter.drawLine(x, 121, x, bottom);
    }

    painter.setFont(ChartFont(kTimesFace, 15));
    painter.setPen(Qt::black);
    // The right and bottom edges are exclusive, while QRect takes inclusive corners, hence the -
    // 1: 142 to 303 covers x 142 to 302.
    const auto centred = [&](int l, int t, int r, int b, int text) {
        DrawLineText(painter, QRect(QPoint(l, t), QPoint(r - 1, b - 1)), Qs(ViewText(text)), Qt::AlignHCenter);
    };
    centred(142, 2, 303, 28, kTextCursorA);
    centred(307, 2, 468, 28, kTextCursorB);
    centred(472, 2, right - 2, 28, kTextDifference);
    centred(2, 32, 138, 58, kTextRecordNumber);
    centred(2, 62, 138, 88, kTextAbsoluteTime);
    centred(2, 92, 138, 118, kTextChannel);
    centred(142, 92, 303, 118, kTextValueA);
    centred(307, 92, 468, 118, kTextValueB);
    centred(472, 92, right - 2, 118, kTextValueBA);
}

// Until there are data and both cursors are set, only the grid shows.
void CVauleDisplay::DrawValues(QPainter& painter) {
    if (!m_pData || !state_.HasData() || !state_.CursorsSet()) return;
    const int right = m_rcTable.width();
    const auto cell = [&](int l, int t, int r, int b, const std::string& text) {
        DrawLineText(painter, QRect(QPoint(l, t), QPoint(r - 1, b - 1)), Qs(text), Qt::AlignHCenter);
    };
    // Only whole rows count, and a table too low for one gives 0 instead of a negative number.
    const int rows = std::max((m_rcTable.height() - kValueRowsTop) / kValueRowHeight, 0);
    const std::vector<CursorValueRow> values = state_.Rows(*m_pData, rows);
    painter.setFont(ChartFont(kTimesFace, 15));
    painter.setPen(Qt::black);
    for (size_t k = 0; k < values.size(); ++k) {
        // Text starts two pixels below the row's top line: row 3 is at y 182, under the line at
        // 180. The values further down use the same formula and must stay level with the names.
        const int y = 122 + 20 * static_cast<int>(k);
        cell(2, y, 138, y + 16, values[k].name);
    }
    painter.setFont(ChartFont(ViewText(kTextFontSystem), 12));
    painter.setPen(ColorRef(kWhite));
    cell(142, 32, 303, 58, state_.RecordNumberText(state_.cursorA()));
    cell(307, 32, 468, 58, state_.RecordNumberText(state_.cursorB()));
    cell(142, 62, 303, 88, app_text::FormatDateTimeText(state_.cursorA(), false));
    cell(307, 62, 468, 88, app_text::FormatDateTimeText(state_.cursorB(), false));
    cell(472, 32, right - 2, 58, state_.RecordDifferenceText());
    cell(472, 62, right - 2, 88, state_.TimeDifferenceText());
    for (size_t k = 0; k < values.size(); ++k) {
        const int y = 122 + 20 * static_cast<int>(k);
        const CursorValueRow& row = values[k];
        // The three cells choose their colours separately, so an alarm at A does not colour B or
        // the difference.
        painter.setPen(ColorRef(row.a.alarm ? kAlarm : kWhite));
        cell(142, y, 303, y + 16, row.a.text);
        painter.setPen(ColorRef(row.b.alarm ? kAlarm : kWhite));
        cell(307, y, 468, y + 16, row.b.text);
        painter.setPen(ColorRef(row.difference.alarm ? kAlarm : kWhite));
        cell(472, y, right, y + 16, row.difference.text);
    }
}

void CVauleDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Covers what the image does not, such as the corner above the scroll bar.
    painter.fillRect(rect(), ButtonFace());
    painter.drawImage(m_rcTable.topLeft(), m_pBackDC->Image());
}

void CVauleDisplay::resizeEvent(QResizeEvent*) {
    RecalcLayout();
    Redraw();
}

// The display is a Qt child of the dialog, which deletes it. With no margins in the layout it
// fills the dialog and is laid out again by its own resizeEvent.
CValueDispDlg::CValueDispDlg(QWidget* parent) : QDialog(parent), m_display(new CVauleDisplay(this)) {
    setObjectName(QStringLiteral("339"));
    setWindowTitle(Qs(ViewDialogText(kDialogCursorValues, kControlCaption)));
    m_display->setObjectName(QStringLiteral("1095"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_display);
    // 403 x 148 dialog units of the system font.
    resize(605, 241);
}

void CValueDispDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_display->SetDataManager(std::move(data));
}

void CValueDispDlg::SetCursorTimes(Time a, Time b) { m_display->SetCursorTimes(a, b); }
