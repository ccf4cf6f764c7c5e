// The colour box as it is drawn, offscreen: its items are swatches of their
// colour and the swatch's height and five pixels high, the closed field shows
// the chosen colour, a choice is noticed to the parent, an item without a
// colour is drawn empty, and the edge follows the pointer.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "colour_combo_box.h"
#include "qt_test.h"

namespace {

using ColourBox = testing_support::QtTest<>;

// The colour in the middle of the closed field.
QRgb FieldColour(cfg::CBSColorComboBox& box) {
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QImage image = box.grab().toImage();
    return image.pixel(field.center()) & 0xFFFFFF;
}

TEST_F(ColourBox, ItemsAreSwatchesAndTheClosedFieldShowsTheChoice) {
    cfg::CBSColorComboBox box;
    box.resize(120, 26);
    const QRgb colours[] = {0x8000FF, 0x609F00, 0x0000FF};
    for (const QRgb colour : colours) box.AddItem(QString::number(colour, 16), colour);
    box.addItem("no colour");  // a combo item without its record
    box.show();

    const QModelIndex first = box.model()->index(0, 0);
    EXPECT_EQ(box.view()->itemDelegate()->sizeHint(QStyleOptionViewItem(), first).height(), box.SwatchHeight() + 5);
    EXPECT_EQ(box.Item(1)->colour, 0x609F00u);
    EXPECT_EQ(box.Item(3), nullptr);

    QSignalSpy notices(&box, &cfg::CBSColorComboBox::ColourSelectionChanged);
    for (const int chosen : {2, 1}) {
        box.setCurrentIndex(chosen);
        emit box.activated(chosen);
        EXPECT_EQ(box.SelectedColour() & 0xFFFFFF, colours[chosen]);
        EXPECT_EQ(FieldColour(box), colours[chosen]);
    }
    // The item without a colour: the notice, an empty field, the last colour kept.
    box.setCurrentIndex(3);
    emit box.activated(3);
    EXPECT_EQ(notices.count(), 3);
    EXPECT_EQ(box.SelectedColour() & 0xFFFFFF, colours[1]);
    EXPECT_NE(FieldColour(box), colours[1]);
}

TEST_F(ColourBox, TheEdgeIsRaisedWhileThePointerIsOverTheBox) {
    cfg::CBSColorComboBox box;
    box.AddItem("red", 0xFF0000);
    box.show();
    const QImage sunken = box.grab().toImage();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&box, &enter);
    EXPECT_TRUE(box.Hot());
    EXPECT_NE(box.grab().toImage(), sunken);
    // Disabled, the box still learns that the pointer left.
    box.setEnabled(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_FALSE(box.Hot());
}

}  // namespace
