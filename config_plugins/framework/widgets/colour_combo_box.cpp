#include "colour_combo_box.h"

#include <qdrawutil.h>
#include <QAbstractItemView>
#include <QEnterEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace cfg {
namespace {

// A swatch of `height` across `area`, centred in it vertically, with a raised
// inner edge.
void DrawSwatch(QPainter& painter, const QRect& area, int height, QRgb colour, const QPalette& palette) {
    const QRect swatch(area.left(), area.top() + (area.height() - height) / 2, area.width(), height);
    painter.fillRect(swatch, QColor(colour));
    qDrawShadeRect(&painter, swatch, palette, false, 1);
}

// The items of the list: swatches only, no focus or selection mark.
class SwatchDelegate final : public QStyledItemDelegate {
public:
    explicit SwatchDelegate(CBSColorComboBox& box) : QStyledItemDelegate(&box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const BSCBITEM* item = box_.Item(index.row());
        if (item == nullptr) return;
        painter->save();
        DrawSwatch(*painter, option.rect, box_.SwatchHeight(), item->colour, option.palette);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), box_.ItemHeight()};
    }

private:
    CBSColorComboBox& box_;
};

}  // namespace

CBSColorComboBox::CBSColorComboBox(QWidget* parent) : QComboBox(parent) {
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    swatchWidth_ = icon;
    swatchHeight_ = icon;
    setItemDelegate(new SwatchDelegate(*this));
    setMouseTracking(true);
    connect(this, &QComboBox::activated, this, &CBSColorComboBox::TakeSelection);
}

int CBSColorComboBox::AddItem(const QString& name, QRgb colour) {
    addItem(name);
    const int index = count() - 1;
    items_.push_back({index, colour, name});
    return index;
}

void CBSColorComboBox::ClearItems() {
    clear();
    items_.clear();
}

const BSCBITEM* CBSColorComboBox::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
    return &items_[static_cast<std::size_t>(index)];
}

void CBSColorComboBox::TakeSelection(int index) {
    if (const BSCBITEM* item = Item(index)) selected_ = item->colour;
    update();
    emit ColourSelectionChanged();
}

// The standard box without text, the chosen colour's swatch in the closed
// field, and the edge that shows whether the pointer is over the box.
void CBSColorComboBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (const BSCBITEM* item = Item(currentIndex())) {
        const QRect area(field.left() + 2, field.top(), std::max(field.width() - 4, 1), field.height());
        DrawSwatch(painter, area, std::min(swatchHeight_, std::max(field.height() - 2, 1)), item->colour, palette());
    }
    qDrawShadeRect(&painter, rect(), palette(), !hot_, 1);
}

void CBSColorComboBox::SetHot(bool hot) {
    if (hot == hot_) return;
    hot_ = hot;
    update();
}

// Qt tells a widget when the pointer enters and leaves it, also while the
// widget is disabled, so the hot state follows the pointer without polling.
void CBSColorComboBox::enterEvent(QEnterEvent* event) {
    SetHot(true);
    QComboBox::enterEvent(event);
}

void CBSColorComboBox::leaveEvent(QEvent* event) {
    SetHot(false);
    QComboBox::leaveEvent(event);
}

// A box enabled again under a pointer that left meanwhile is not hot.
void CBSColorComboBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !underMouse()) SetHot(false);
    QComboBox::changeEvent(event);
}

}  // namespace cfg
