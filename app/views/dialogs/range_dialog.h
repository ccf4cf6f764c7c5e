#pragma once
// CRangeDlg (354): the time range of the current page, within the records of
// the data. OK checks it and keeps the dialog open until it holds.
#include <QDialog>
#include <cstdint>

class QDateTimeEdit;

namespace views::dialogs {

class CRangeDlg : public QDialog {
    Q_OBJECT
public:
    // firstRecord and lastRecord bound the range (UTC seconds); start and end
    // are shown first.
    CRangeDlg(int64_t firstRecord, int64_t lastRecord, int64_t start, int64_t end, QWidget* parent = nullptr);

    int64_t Start() const { return start_; }
    int64_t End() const { return end_; }
    void accept() override;

private:
    int64_t first_;
    int64_t last_;
    int64_t start_;
    int64_t end_;
    QDateTimeEdit* startDate_;
    QDateTimeEdit* startTime_;
    QDateTimeEdit* endDate_;
    QDateTimeEdit* endTime_;
};

// Seconds of a picker, and a picker's value for seconds (local time).
int64_t PickerSeconds(const QDateTimeEdit* picker);

// The pickers of a range end, named by their controls: the date (with a
// calendar) and the time of day.
QDateTimeEdit* DatePicker(int control);
QDateTimeEdit* TimePicker(int control);
// Both pickers of a range end set to one time.
void SetPickers(QDateTimeEdit* date, QDateTimeEdit* time, int64_t value);

}  // namespace views::dialogs
