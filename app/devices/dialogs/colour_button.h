#pragma once
// A button that shows a colour and lets the user pick another one.
#include <QPushButton>
#include <cstdint>

namespace devices {

class ColourButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);

    // The colour as the records keep it, 0x00BBGGRR.
    uint32_t ColourRef() const { return colourRef_; }
    void SetColourRef(uint32_t colourRef);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Choose();

    uint32_t colourRef_ = 0;
};

// 0x00BBGGRR and the Qt colour.
QColor FromColourRef(uint32_t colourRef);
uint32_t ToColourRef(const QColor& colour);

}  // namespace devices
