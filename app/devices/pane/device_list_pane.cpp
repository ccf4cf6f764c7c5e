/*
 * Stacks the port blocks in a viewport beside the scroll bar. Painting, resizing, scrolling and
 * expanding all lead to LayoutItems, which first makes the blocks again if they no longer match
 * the port list, then places them from offset_ and sets the bar. The bar in turn reports a user's
 * scrolling to Scrolled, which stores the new offset and lays out again. The port list and the
 * edits are held by reference and must outlive the pane.
 */
#include "devices/pane/device_list_pane.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "acquisition/port_list.h"
#include "devices/core/device_texts.h"
#include "devices/core/pane_model.h"
#include "devices/pane/device_list_item.h"

namespace devices {

CDevListDlg::CDevListDlg(acquisition::CModuleList& ports, DeviceEdits& edits, PaneHooks hooks, QWidget* parent)
    : QWidget(parent), ports_(ports), edits_(edits), hooks_(std::move(hooks)) {
    setObjectName(QString::number(IDD_DEVICE_LIST));
    setAutoFillBackground(false);
    viewport_ = new QWidget(this);
    viewport_->setObjectName("viewport");
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName("scrollBar");
    scrollBar_->setSingleStep(kLineStep);
    scrollBar_->setPageStep(kPageStep);
    connect(scrollBar_, &QScrollBar::valueChanged, this, &CDevListDlg::Scrolled);
    RebuildItems();
}

void CDevListDlg::RebuildItems() {
    // The items are deleted at once, so this must not be reached from an item's own event handler
    // if that handler still uses the item.
    for (CDevListItem* item : items_) delete item;
    items_.clear();
    ports_.ForEachPort([this](acquisition::CQZModule& port) {
        auto* item = new CDevListItem(*this, port.Id(), viewport_);
        // A child added to a parent that is already visible stays hidden until it is shown.
        item->show();
        items_.push_back(item);
    });
}

bool CDevListDlg::ItemsMatchPorts() const {
    size_t i = 0;
    bool match = true;
    ports_.ForEachPort([&](const acquisition::CQZModule& port) {
        if (i >= items_.size() || items_[i]->PortId() != port.Id()) match = false;
        ++i;
    });
    // The count catches a port removed from the end: blocks 1, 2 against port 1 match at each
    // step, but i is 1 and not 2.
    return match && i == items_.size();
}

void CDevListDlg::LayoutItems() {
    if (!ItemsMatchPorts()) RebuildItems();
    const int barWidth = scrollBar_->sizeHint().width();
    const QRect client(0, 0, std::max(0, width() - barWidth), height());
    viewport_->setGeometry(client);
    // With a pane 200 wide and a bar of 16, the client area covers 0 to 183 and the bar starts at
    // 184.
    scrollBar_->setGeometry(client.right() + 1, 0, barWidth, height());
    int y = -offset_;
    int total = 0;
    for (CDevListItem* item : items_) {
        const acquisition::CQZModule* port = item->Port();
        const int blockHeight = port == nullptr ? 0 : BlockHeight(port->_bExpanded != 0, port->DeviceCount());
        item->setGeometry(0, y, client.width(), blockHeight);
        item->update();
        y += blockHeight;
        total += blockHeight;
    }
    const ScrollRange range = ClampScroll(client.height(), total, scrollBar_->value());
    // Without the blocker, setting the range or value would call Scrolled and enter this method
    // again halfway through.
    const QSignalBlocker blocker(scrollBar_);
    scrollBar_->setRange(0, range.maximum);
    scrollBar_->setValue(range.position);
    // The blocks above were placed with the old offset. If that was 300 and the position comes
    // back as 100, they are placed a second time from -100.
    if (range.position != offset_) {
        offset_ = range.position;
        LayoutItems();
    }
}

void CDevListDlg::SetAllPortsExpanded(int expanded) {
    // Written to the ports and not to the blocks, so it survives a rebuild.
    ports_.ForEachPort([expanded](acquisition::CQZModule& port) { port._bExpanded = expanded; });
    LayoutItems();
}

void CDevListDlg::Scrolled(int position) {
    offset_ = position;
    LayoutItems();
}

void CDevListDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(kPaneBackground));
    // A repaint is how the main window passes on the ports' state changes.
    LayoutItems();
}

void CDevListDlg::resizeEvent(QResizeEvent*) { LayoutItems(); }

void CDevListDlg::wheelEvent(QWheelEvent* event) {
    // One notch scrolls one line; other amounts (a fast spin, a touch pad) do nothing.
    const int delta = event->angleDelta().y();
    // Only an exact notch matches. The step moves the bar, whose signal then does the layout.
    if (delta == kWheelNotch) scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepSub);
    if (delta == -kWheelNotch) scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

void CDevListDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) return;
    QMenu menu(this);
    menu.addActions(actions());
    OpenMenu(menu, event->globalPosition().toPoint());
}

void CDevListDlg::OpenMenu(QMenu& menu, const QPoint& globalPos) {
    // With a hook set the menu is never executed, so a test does not block in its event loop.
    if (menuHook) {
        menuHook(menu);
        return;
    }
    menu.exec(globalPos);
}

}  // namespace devices
