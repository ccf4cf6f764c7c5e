#pragma once
// The save-settings dialog (421): the folder of saved history files and the
// hour of the daily automatic save, [SaveParam] of Config.ini. Controls are
// named by their ids: edit 1200, button 1201, check 1197, combo 1198, buttons 1 and 2.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace frame {

class CSaveSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSaveSetDlg(QWidget* parent = nullptr);

    // OK: writes the settings and closes, or warns and stays open when the
    // typed folder does not exist or the file cannot be written.
    void accept() override;

private:
    void Browse();

    QLineEdit* path_;
    QCheckBox* auto_;
    QComboBox* hour_;
};

}  // namespace frame
