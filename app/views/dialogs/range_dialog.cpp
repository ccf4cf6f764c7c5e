/*
 * Lets the user choose a start and an end, each through a date picker and a time picker. Both
 * pickers of a pair hold a full date and time, and OK takes the date from one and the time of day
 * from the other. The result is checked against the record bounds before it replaces the stored
 * range, so a caller reading the range after Cancel still gets the values the dialog opened with.
 */
#include "views/dialogs/range_dialog.h"

#include <QDateTimeEdit>
#include <QGridLayout>

#include "text/date_time_text.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/time_range.h"

namespace views::dialogs {
namespace {

constexpr int kDlg = kDialogTimeRange;

QDateTimeEdit* Picker(int control, const char* format, bool calendar) {
    auto* picker = Named<QDateTimeEdit>(control);
    picker->setDisplayFormat(QString::fromLatin1(format));
    picker->setCalendarPopup(calendar);
    return picker;
}

}  // namespace

int64_t PickerSeconds(const QDateTimeEdit* picker) { return picker->dateTime().toSecsSinceEpoch(); }

QDateTimeEdit* DatePicker(int control) { return Picker(control, "yyyy-MM-dd", true); }
QDateTimeEdit* TimePicker(int control) { return Picker(control, "HH:mm:ss", false); }

// Each picker gets the whole moment although it displays only half of it. The hidden half does no
// harm, because accept() ignores the time in the date picker and the date in the time picker.
void SetPickers(QDateTimeEdit* date, QDateTimeEdit* time, int64_t value) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(value);
    date->setDateTime(when);
    time->setDateTime(when);
}

CRangeDlg::CRangeDlg(int64_t firstRecord, int64_t lastRecord, int64_t start, int64_t end, QWidget* parent)
    : QDialog(parent), first_(firstRecord), last_(lastRecord), start_(start), end_(end) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(DialogQText(kDlg, 0));
    startDate_ = DatePicker(1033);
    startTime_ = TimePicker(1034);
    endDate_ = DatePicker(1072);
    endTime_ = TimePicker(1073);
    SetPickers(startDate_, startTime_, start);
    SetPickers(endDate_, endTime_, end);
    auto* first = Button(kDlg, 1018);
    auto* last = Button(kDlg, 1019);
    auto* range = Named<QLabel>(1060, QString::fromStdString(app_text::FormatDateTimeText(firstRecord, false) + "\n" +
                                                             app_text::FormatDateTimeText(lastRecord, false)));
    // The two buttons only move their own pair of pickers to the first or last record; nothing is
    // checked or stored until OK.
    connect(first, &QPushButton::clicked, this, [this] { SetPickers(startDate_, startTime_, first_); });
    connect(last, &QPushButton::clicked, this, [this] { SetPickers(endDate_, endTime_, last_); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(kDlg, 3000), 0, 0);
    grid->addWidget(startDate_, 0, 1);
    grid->addWidget(startTime_, 0, 2);
    grid->addWidget(first, 0, 3);
    grid->addWidget(Label(kDlg, 3001), 1, 0);
    grid->addWidget(endDate_, 1, 1);
    grid->addWidget(endTime_, 1, 2);
    grid->addWidget(last, 1, 3);
    grid->addWidget(Label(kDlg, 3002), 2, 0, Qt::AlignTop);
    grid->addWidget(range, 2, 1, 1, 3);
    grid->addWidget(OkCancel(this, kDlg), 3, 0, 1, 4);
}

void CRangeDlg::accept() {
    const int64_t start = CombineDateAndTime(PickerSeconds(startDate_), PickerSeconds(startTime_));
    const int64_t end = CombineDateAndTime(PickerSeconds(endDate_), PickerSeconds(endTime_));
    // Only the first broken rule is reported, and returning without QDialog::accept() keeps the
    // dialog open with the entries intact. A start equal to the end passes, as do the first and
    // last record themselves.
    switch (CheckTimeRange(start, end, first_, last_)) {
        case RangeError::StartAfterEnd: ShowDialogError(nullptr, DialogString(kTextStartAfterEnd)); return;
        case RangeError::StartBeforeFirst: ShowDialogError(nullptr, DialogString(kTextStartOutOfRange)); return;
        case RangeError::EndAfterLast: ShowDialogError(nullptr, DialogString(kTextEndOutOfRange)); return;
        case RangeError::None: break;
    }
    start_ = start;
    end_ = end;
    QDialog::accept();
}

}  // namespace views::dialogs
