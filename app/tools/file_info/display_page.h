#pragma once
// CFileDisplayDlg (395): the display page of the file-information dialog, a
// thin window over DisplaySettings.
#include <QWidget>

#include "tools/file_info/display_settings.h"
#include "views/dialogs/display_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace app_controls {
class CClrBtn;
}
namespace views::dialogs {
class CScaleGroups;
}  // namespace views::dialogs

namespace file_info {

class CFileDisplayDlg : public QWidget {
    Q_OBJECT
public:
    // `live`: the bar rows and columns can be edited only while acquiring.
    CFileDisplayDlg(DisplaySettings& settings, bool live, QWidget* parent = nullptr);
    ~CFileDisplayDlg() override;

    GeneralFields General() const;
    ChannelFields ShownChannel() const;
    // Shows the settings again (after the defaults were restored).
    void Reload();

private:
    void LoadChannel();
    // A typed tick count outside its range is refused at once, with a message.
    bool TakeTicks(int count, bool main);
    // A typed signal range end outside its type's range is refused with a message.
    void LeaveSignalRange(QLineEdit* edit, bool high);

    DisplaySettings& settings_;
    views::dialogs::DisplayGrid grid_;
    QComboBox* channel_;
    app_controls::CClrBtn* colour_;
    QComboBox* width_;
    QCheckBox* shown_;
    QLineEdit* tag_;
    QLabel* tagCounter_;
    QComboBox* unit_;
    QLineEdit* rangeLow_;
    QLineEdit* rangeHigh_;
    QLineEdit* signalLow_;
    QLineEdit* signalHigh_;
    views::dialogs::CScaleGroups* scales_;
};

}  // namespace file_info
