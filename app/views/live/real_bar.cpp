/*
 * Draws the bars into an off-screen image that paintEvent copies to the screen, and stacks the bar
 * control under a row of group tabs. A refresh has a fixed order: ArrangeGroups sets the grid and
 * the control's position, RecalcLayout sizes the control from that position and replaces index and
 * image, and Redraw fills the new image. The dialog and the control share the data manager, and
 * the control's group number is the one the tabs follow.
 */
#include "views/live/real_bar.h"

#include <qdrawutil.h>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>

#include "acquisition/data_manager.h"
#include "controls/line_font.h"
#include "views/document/document_texts.h"
#include "views/model/device_text.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/mem_dc.h"

using namespace views;

namespace {

const QColor kBackground(0x5B, 0x5B, 0x5B);
constexpr int kGroupTabHeight = 20;

// Passes width and height because QRect's own right and bottom lie one pixel inside the edges
// views::Rect uses.
QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

QFont BarFont(int pixelHeight, int weight) {
    QFont font(QStringLiteral("Times New Roman"));
    // Qt accepts only pixel sizes above zero, and a very small window can ask for less.
    font.setPixelSize(std::max(1, pixelHeight));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

QFont BarValueFont(const BarCell& cell) {
    QFont font = app_controls::WithLineHeight(BarFont(cell.valueFontHeight, QFont::Black), cell.valueRect.Height());
    // The cap lets the fit only shrink the font: for a wanted height of 24, a fit of 18 is kept
    // and one of 30 becomes 24.
    font.setPixelSize(std::min(font.pixelSize(), std::max(1, cell.valueFontHeight)));
    return font;
}

CRealBar::CRealBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("1110"));
    // Qt then does not clear the widget before painting, so the image has to cover all of it;
    // RecalcLayout makes both the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Creates m_memDC, which Picture, Cells, Redraw and paintEvent use without a null check.
    RecalcLayout();
}

// Defined here because the header only forward-declares CMemDC, and unique_ptr needs the complete
// type to delete it.
CRealBar::~CRealBar() = default;

void CRealBar::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = std::move(data);
    RecalcLayout();
}

const QImage& CRealBar::Picture() const { return m_memDC->Image(); }

void CRealBar::RecalcLayout() {
    if (QWidget* parent = parentWidget()) {
        // The size depends on the control's own position, so it must be moved first: at y 20 in a
        // page 600 high it becomes 580 high.
        resize(std::max(1, parent->width() - x()), std::max(1, parent->height() - y()));
    }
    const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr;
    index_ = config ? BarDisplayIndex(*config) : std::vector<int>{};
    m_memDC = std::make_unique<ORVEL::CMemDC>(QRect(0, 0, std::max(1, width()), std::max(1, height())));
}

void CRealBar::Redraw() {
    QImage& image = m_memDC->Image();
    QPainter painter(&image);
    painter.fillRect(image.rect(), kBackground);
    const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr;
    if (config != nullptr) {
        const int w = image.width();
        const int h = image.height();
        // Whole-pixel division: 580 pixels in three rows give 193 each, and the pixel left over
        // stays at the bottom.
        const int cellHeight = h / grid_.rows;
        const int columnWidth = w / grid_.columns;
        const QColor face = palette().color(QPalette::Button);
        // The order matters at the crossings: the columns' face strips cover these black lines,
        // and the rows' face strips, drawn last, cover the columns' black ones, so the light
        // strips run unbroken.
        for (int k = 1; k < grid_.rows; ++k) painter.fillRect(0, k * cellHeight + 2, w, 1, Qt::black);
        for (int k = 1; k < grid_.columns; ++k) {
            painter.fillRect(k * columnWidth, 0, 2, h, face);
            painter.fillRect(k * columnWidth + 2, 0, 1, h, Qt::black);
        }
        for (int k = 1; k < grid_.rows; ++k) painter.fillRect(0, k * cellHeight, w, 2, face);
        const QFont base = BarFont(BarFontHeight(grid_, w, h));
        for (const BarCell& cell : Cells()) DrawBar(painter, cell, base);
    }
    painter.end();
    // Only schedules the paint; paintEvent copies the finished image later.
    update();
}

// Measured on the image, not the widget. A new grid or group counts at once, but newly hidden or
// shown channels only after RecalcLayout has rebuilt index_.
std::vector<BarCell> CRealBar::Cells() const {
    const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr;
    if (config == nullptr) return {};
    const int w = m_memDC->Image().width();
    const int h = m_memDC->Image().height();
    const int fontHeight = BarFontHeight(grid_, w, h);
    return BarCells(grid_, index_, ChannelCount(*config), group_, w, h, fontHeight,
                    app_controls::LineHeight(BarFont(fontHeight)));
}

// Needs a data manager with a configuration; Redraw checks for both before calling.
void CRealBar::DrawBar(QPainter& painter, const BarCell& cell, const QFont& base) {
    const _tagDevConfig& config = *m_pData->Config();
    const _tagChnlInfo& record = config.Chnl[cell.channel];
    const QRect box = ToQRect(cell.box);
    painter.setPen(Qt::black);
    // An outline as large as the box, two pixels right and down, so its right and bottom edges
    // fall outside the panel drawn next. drawRect covers one pixel more than the size it is given,
    // hence the -1.
    painter.drawRect(box.left() + 2, box.top() + 2, box.width() - 1, box.height() - 1);
    qDrawShadePanel(&painter, box, palette(), false, 2);

    painter.setFont(base);
    painter.setPen(Qt::white);
    const int lines = 2 * (cell.unitY - cell.nameY);
    painter.drawText(QRect(cell.textX, cell.nameY, box.left() - cell.textX, lines), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(ChannelNameText(*m_pData, record.Name)));
    painter.drawText(QRect(cell.textX, cell.unitY, box.left() - cell.textX, lines), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(ChannelNameText(*m_pData, record.Unit)));
    // Without an analyzer only the range limits are left out; the value and bar are still drawn.
    if (IAnalyzer* analyzer = m_pData->Analyzer()) {
        const QString high = QString::fromStdString("[ " + analyzer->FormatRangeLimit(cell.channel, 1) + " ]");
        const QString low = QString::fromStdString("[ " + analyzer->FormatRangeLimit(cell.channel, 0) + " ]");
        painter.drawText(ToQRect(cell.highStrip), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, high);
        painter.drawText(ToQRect(cell.lowStrip), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, low);
    }

    double value = 0.0;
    double fraction = 0.0;
    // The fill and the text below are both read at LastTime, so the bar and its number belong to
    // the same record.
    const bool valid = m_pData->GetNormalizedValue(0, &value, &fraction, cell.channel, config.LastTime) == kValueValid;
    int alarm = kAlarmNormal;
    const std::string text = m_pData->GetChannelValueText(&alarm, cell.channel, config.LastTime);
    painter.setFont(BarValueFont(cell));
    painter.setPen(alarm == kAlarmNormal ? QColor(Qt::white) : QColor(Qt::red));
    painter.drawText(ToQRect(cell.valueRect), Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(text));

    const QRect inner = ToQRect(cell.inner);
    painter.fillRect(inner, kBackground);
    // The fill's top moves up with the fraction: for an inner box from 10 to 110, 0.5 gives 60. An
    // invalid value gives the bottom, hence a fill of no height.
    const int fillTop = BarFillTop(cell.inner, valid, fraction);
    painter.fillRect(QRect(inner.left(), fillTop, inner.width(), cell.inner.bottom - fillTop), ColorRef(record.Clr));
    painter.setPen(Qt::white);
    // Drawn after the fill so the marks stay visible on it. An inner box 100 high gets a mark
    // every 10 pixels, the fifth twice as long.
    const int step = cell.inner.Height() / 10;
    for (int j = 1; j <= 9; ++j) {
        const int y = cell.inner.bottom - j * step;
        const int length = j == 5 ? 20 : 10;
        painter.drawLine(cell.inner.right - length, y, cell.inner.right - 1, y);
    }
}

void CRealBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_memDC->Image());
}

// Both children are owned by this widget through Qt's parent link, so the raw pointers are never
// deleted here.
CRealBarDlg::CRealBarDlg(QWidget* parent) : QWidget(parent), bar_(new CRealBar(this)), groups_(new QTabBar(this)) {
    groups_->setObjectName(QStringLiteral("1202"));
    groups_->setDrawBase(false);
    groups_->hide();
    connect(groups_, &QTabBar::currentChanged, this, &CRealBarDlg::OnGroupChanged);
}

void CRealBarDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    m_pData = data;
    // Moved only after m_pData has its copy, which ArrangeGroups reads next. Nothing is redrawn
    // here; the bars appear at the next LiveRefresh or resize.
    bar_->SetDataManager(std::move(data));
    ArrangeGroups();
}

void CRealBarDlg::ArrangeGroups() {
    const _tagDevConfig* config = m_pData ? m_pData->Config() : nullptr;
    shown_ = config ? static_cast<int>(BarDisplayIndex(*config).size()) : 0;
    const BarGrid grid = config ? BarGridOf(*config) : BarGrid{};
    bar_->SetGrid(grid);
    // Nine shown channels in a grid of 2 by 4 make two groups.
    const int groups = BarGroupCount(shown_, grid.GroupSize());
    // Has to precede the caller's RecalcLayout, which stretches the control from this position.
    bar_->move(0, groups > 1 ? kGroupTabHeight : 0);
    if (groups > 1) {
        groups_->setGeometry(0, 0, width(), kGroupTabHeight);
        // Tabs are rebuilt only when their number changes, not at each refresh.
        if (groups != groupCount_ || groups_->count() != groups) {
            // Removing and adding tabs changes the current one; unblocked, that signal would reach
            // OnGroupChanged and switch the user's group halfway through the rebuild.
            const QSignalBlocker quiet(groups_);
            while (groups_->count() > 0) groups_->removeTab(0);
            for (int k = 1; k <= groups; ++k) {
                groups_->addTab(QString::fromStdString(FormatNumbers(app_text::LoadString(kTextGroupNumber), {k})));
            }
        }
        // A group that no longer exists selects no tab and shows no bars.
        const QSignalBlocker quiet(groups_);
        groups_->setCurrentIndex(bar_->Group() < groups ? bar_->Group() : -1);
        groups_->show();
    } else {
        groups_->hide();
        // With the tabs hidden, a group left at 1 or above would show no bars and offer no way
        // back.
        bar_->SetGroup(0);
    }
    groupCount_ = groups;
}

void CRealBarDlg::OnGroupChanged(int group) {
    // Qt reports -1 when no tab is current; that leaves the group as it is.
    if (group < 0 || group == bar_->Group()) return;
    bar_->SetGroup(group);
    bar_->RecalcLayout();
    bar_->Redraw();
}

// Starts again from the configuration each time, so a changed grid or channel display state shows
// without a separate notice.
void CRealBarDlg::LiveRefresh() {
    ArrangeGroups();
    bar_->RecalcLayout();
    bar_->Redraw();
}

void CRealBarDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
}

void CRealBarDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No Qt layout manages the children: this call sets the tabs' width, and RecalcLayout the
    // control's size.
    ArrangeGroups();
    bar_->RecalcLayout();
    bar_->Redraw();
}
