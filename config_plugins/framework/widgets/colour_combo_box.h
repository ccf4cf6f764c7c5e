#pragma once
// The drop-down list of colour swatches with which a page chooses a curve's
// colour: every item is drawn as a swatch of its colour without text (its
// name stays the item's text, for tools that read it), the closed field shows
// the chosen colour, and the edge is raised while the pointer is over the box
// and sunken otherwise.
#include <QComboBox>
#include <QRgb>
#include <QString>
#include <vector>

namespace cfg {

// One item: its combo item index, its colour and its name.
struct BSCBITEM {
    int index;
    QRgb colour;
    QString name;
};

class CBSColorComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CBSColorComboBox(QWidget* parent = nullptr);

    // Appends an item; the box keeps items in the order appended, so that
    // item i of the list describes combo item i.
    int AddItem(const QString& name, QRgb colour);
    // Drops every item.
    void ClearItems();
    // The item of a combo index; nullptr for an index without one (an item
    // added to the combo box directly is drawn empty).
    const BSCBITEM* Item(int index) const;

    bool Hot() const { return hot_; }
    // The colour the user chose last.
    QRgb SelectedColour() const { return selected_; }
    int SwatchWidth() const { return swatchWidth_; }
    int SwatchHeight() const { return swatchHeight_; }
    // Every item is the swatch's height and five pixels high.
    int ItemHeight() const { return swatchHeight_ + 5; }

signals:
    // The user chose an item; the box's own activated signal still reaches
    // the page, which learns the choice from it.
    void ColourSelectionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetHot(bool hot);
    void TakeSelection(int index);

    bool hot_ = false;
    int swatchWidth_;
    int swatchHeight_;
    QRgb selected_ = 0;
    std::vector<BSCBITEM> items_;
};

}  // namespace cfg
