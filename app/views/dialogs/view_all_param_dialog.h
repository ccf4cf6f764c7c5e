#pragma once
// CViewAllParamDlg (433 "数显设置"): rows, columns and colours of the overall
// live display ([ViewAllParam] of Config.ini). OK saves and closes; a count
// outside 1 .. 20 or a file that cannot be written keeps it open and saves
// nothing. The display takes the settings at its next redraw.
#include <QDialog>

class QLineEdit;

namespace app_controls {
class CClrBtn;
}

namespace views::dialogs {

class CViewAllParamDlg : public QDialog {
    Q_OBJECT
public:
    // Starts from the saved settings (LoadViewAllParam).
    explicit CViewAllParamDlg(QWidget* parent = nullptr);
    void accept() override;

private:
    QLineEdit* rows_;
    QLineEdit* columns_;
    app_controls::CClrBtn* value_;
    app_controls::CClrBtn* alarmValue_;
    app_controls::CClrBtn* background_;
    app_controls::CClrBtn* alarmBackground_;
};

}  // namespace views::dialogs
