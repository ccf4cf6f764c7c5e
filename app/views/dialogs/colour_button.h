#pragma once
// CClrBtn: a button that shows a colour swatch and lets the user pick another
// colour. Colours are COLORREF values (0x00BBGGRR), as the settings keep them.
#include <QPushButton>
#include <cstdint>

namespace views::dialogs {

class CClrBtn : public QPushButton {
    Q_OBJECT
public:
    explicit CClrBtn(QWidget* parent = nullptr);

    int32_t Colour() const { return colour_; }
    void SetColour(int32_t colour);

signals:
    void ColourChanged(int32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Pick();

    int32_t colour_ = 0;
};

QColor FromColorRef(int32_t colour);
int32_t ToColorRef(const QColor& colour);

}  // namespace views::dialogs
