#pragma once
// The lower part of the display page: the main scale, the auxiliary scales
// and the auxiliary lines of the curve chart, over DisplaySettings::Scales().
#include <QWidget>
#include <cstdint>

#include "tools/file_info/display_settings.h"

class CNumEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace views::dialogs {
class CClrBtn;
}

namespace file_info {

class CScaleControls : public QWidget {
    Q_OBJECT
public:
    CScaleControls(DisplaySettings& settings, QWidget* parent = nullptr);
    ~CScaleControls() override;

    // The colour button of the line shown.
    int32_t LineColour() const;
    void Refresh();

private:
    void TakeTicks(QLineEdit* edit, bool main);

    DisplaySettings& settings_;
    QComboBox* mainType_;
    CNumEdit* mainLow_;
    CNumEdit* mainHigh_;
    QComboBox* mainTickMode_;
    QLineEdit* mainTicks_;
    QComboBox* scaleNumber_;
    QCheckBox* scaleEnabled_;
    QComboBox* scaleChannel_;
    QComboBox* scalePosition_;
    CNumEdit* scaleLow_;
    CNumEdit* scaleHigh_;
    QComboBox* scaleTickMode_;
    QLineEdit* scaleTicks_;
    QComboBox* lineNumber_;
    QCheckBox* lineShown_;
    CNumEdit* lineValue_;
    QComboBox* lineStyle_;
    views::dialogs::CClrBtn* lineColour_;
};

}  // namespace file_info
