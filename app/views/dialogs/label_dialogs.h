#pragma once
// The time-label dialogs: CAddLabelDlg (324) asks for a label's text and time;
// CManLabDlg (325) deletes and renames the labels of an open history file and
// sets how the curve shows them ([LabelParam] of Config.ini). The manager
// works on a copy (LabelEditor): only OK reaches the file.
#include <QDialog>
#include <cstdint>

#include "views/dialogs/label_rules.h"

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QTableWidget;

namespace views::dialogs {

class CAddLabelDlg : public QDialog {
    Q_OBJECT
public:
    CAddLabelDlg(const std::string& text, int64_t time, QWidget* parent = nullptr);
    std::string Text() const;
    int64_t Date() const;
    int64_t TimeOfDay() const;

private:
    QLineEdit* text_;
    QDateTimeEdit* date_;
    QDateTimeEdit* time_;
};

class CManLabDlg : public QDialog {
    Q_OBJECT
public:
    explicit CManLabDlg(IAnalyzer* analyzer, QWidget* parent = nullptr);
    void accept() override;

private:
    void Fill();
    void TakeTexts();

    LabelEditor editor_;
    QComboBox* timeType_;
    QComboBox* channelType_;
    QTableWidget* list_;
};

}  // namespace views::dialogs
