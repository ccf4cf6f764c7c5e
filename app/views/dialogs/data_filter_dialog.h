#pragma once
// CDataFilterDlg (399): the row step of the data list.
#include <QDialog>

class QLineEdit;

namespace views::dialogs {

class CDataFilterDlg : public QDialog {
    Q_OBJECT
public:
    // Shows the step (below 1 shows as 1).
    explicit CDataFilterDlg(int step, QWidget* parent = nullptr);
    ~CDataFilterDlg() override;
    // The step OK took; below 1 becomes 1.
    int Step() const;

private:
    QLineEdit* edit_;
};

}  // namespace views::dialogs
