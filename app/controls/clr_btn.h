#pragma once
// CClrBtn: the owner-drawn colour button of the settings dialogs (display
// defaults, the overall display, the file's display settings, the instrument's
// display background): it shows a colour swatch and lets the user pick another
// colour. Colours are COLORREF values (0x00BBGGRR), as the settings keep them.
#include <QPushButton>
#include <cstdint>

namespace app_controls {

class CClrBtn : public QPushButton {
    Q_OBJECT
public:
    explicit CClrBtn(QWidget* parent = nullptr);

    int32_t Colour() const { return colour_; }
    void SetColour(int32_t colour);

signals:
    // A colour the user picked.
    void ColourChanged(int32_t colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Pick();

    int32_t colour_ = 0;
};

}  // namespace app_controls
