/*
 * Lets the user pick a start and an end within the open file's records and saves that part as a
 * new file. The button path (OnSaveAs) and the direct path (SaveTo) both go through CheckedRange,
 * which turns the control values into a range on the record grid or gives none, and both end in
 * Save, which writes the file and reports the outcome. data_ may be null or have no configuration:
 * CheckedRange then yields nothing, so the later uses of data_ are reached only with a configured
 * file.
 */
#include "tools/save_range/save_as_dialog.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimeEdit>

#include "acquisition/data_manager.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "tools/save_range/save_range.h"
#include "tools/save_range/save_range_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"

namespace save_range {
namespace {

QString Label(int control) { return QString::fromStdString(SaveRangeLabel(control)); }

// CheckedRange asks for a text only after a refusal, so kNone has none and falls out to the empty
// string. The switch has no default case, which lets a compiler warn when a new refusal is added
// without a text.
std::string RefusalText(RangeRefusal refusal) {
    using namespace views::dialogs;
    switch (refusal) {
        case RangeRefusal::kNoInterval: return SaveRangeString(kTextNoInterval);
        case RangeRefusal::kStartAfterEnd: return DialogString(kTextStartAfterEnd);
        case RangeRefusal::kStartBeforeFirst: return DialogString(kTextStartOutOfRange);
        case RangeRefusal::kEndAfterLast: return DialogString(kTextEndOutOfRange);
        case RangeRefusal::kNoRecord: return SaveRangeString(kTextNoRecord);
        case RangeRefusal::kNone: break;
    }
    return {};
}

// Reads the two controls together as local time and gives seconds since the epoch. The time is
// rebuilt from hour, minute and second, so a control holding 10:20:30.500 counts as 10:20:30.
int64_t Combine(const QDateEdit* date, const QTimeEdit* time) {
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute(), time->time().second()))
        .toSecsSinceEpoch();
}

}  // namespace

CSaveAsDlg::CSaveAsDlg(std::shared_ptr<acquisition::CDataManager> data, QWidget* parent)
    : QDialog(parent),
      data_(std::move(data)),
      startDate_(new QDateEdit(this)),
      startTime_(new QTimeEdit(this)),
      endDate_(new QDateEdit(this)),
      endTime_(new QTimeEdit(this)) {
    // Control 0 is the entry for the dialog's caption; OnSaveAs uses it again as the title of the
    // file chooser.
    setWindowTitle(Label(0));
    // The object names are the control numbers as text, so a control can be found by its number
    // with findChild.
    startDate_->setObjectName(QString::number(kControlStartDate));
    startTime_->setObjectName(QString::number(kControlStartTime));
    endDate_->setObjectName(QString::number(kControlEndDate));
    endTime_->setObjectName(QString::number(kControlEndTime));
    for (QDateEdit* date : {startDate_, endDate_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit* time : {startTime_, endTime_}) time->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    auto* range = new QLabel(this);
    range->setObjectName(QString::number(kControlRange));
    // Without a configuration the range label stays blank and the edits keep Qt's defaults. The
    // dialog still opens, but nothing can be saved from it.
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    if (config) {
        range->setText(QString::fromStdString(app_text::FormatDateTimeText(config->FirstTime, false) + "\n" +
                                              app_text::FormatDateTimeText(config->LastTime, false)));
        SetRange(config->FirstTime, config->LastTime);
    }

    auto* saveAs = new QPushButton(Label(kControlSaveAs), this);
    saveAs->setObjectName(QString::number(kControlSaveAs));
    saveAs->setDefault(true);
    auto* cancel = new QPushButton(Label(app_text::IDCANCEL_BUTTON), this);
    cancel->setObjectName(QString::number(app_text::IDCANCEL_BUTTON));
    connect(saveAs, &QPushButton::clicked, this, &CSaveAsDlg::OnSaveAs);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Label(kLabelPurpose), this), 0, 0, 1, 3);
    layout->addWidget(new QLabel(Label(kLabelRange), this), 1, 0, Qt::AlignTop);
    layout->addWidget(range, 1, 1, 1, 2);
    layout->addWidget(new QLabel(Label(kLabelStart), this), 2, 0);
    layout->addWidget(startDate_, 2, 1);
    layout->addWidget(startTime_, 2, 2);
    layout->addWidget(new QLabel(Label(kLabelEnd), this), 3, 0);
    layout->addWidget(endDate_, 3, 1);
    layout->addWidget(endTime_, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(saveAs);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 4, 0, 1, 3);
}

int64_t CSaveAsDlg::Start() const { return Combine(startDate_, startTime_); }
int64_t CSaveAsDlg::End() const { return Combine(endDate_, endTime_); }

// The inverse of Start and End: each second count is split into a local date and time. The values
// are not checked here; that happens in CheckedRange when saving.
void CSaveAsDlg::SetRange(int64_t start, int64_t end) {
    const QDateTime from = QDateTime::fromSecsSinceEpoch(start);
    const QDateTime to = QDateTime::fromSecsSinceEpoch(end);
    startDate_->setDate(from.date());
    startTime_->setTime(from.time());
    endDate_->setDate(to.date());
    endTime_->setTime(to.time());
}

// A missing configuration ends without a message, a refused range with one. The controls keep what
// the user entered; only the returned range is moved. With records every 10 s from 0 to 1000,
// 3..57 becomes 10..50, while 3..9 is refused because no record lies in it.
std::optional<SaveRange> CSaveAsDlg::CheckedRange() {
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    if (!config) return std::nullopt;
    const SaveRange range = SnapSaveRange(Start(), End(), config->FirstTime, config->LastTime, config->RecordInterval);
    if (range.refusal != RangeRefusal::kNone) {
        views::dialogs::ShowDialogError(this, RefusalText(range.refusal));
        return std::nullopt;
    }
    return range;
}

// The range is checked before the file chooser opens, so nobody picks a name for a range that is
// then refused. The result of Save is not used and the dialog stays open, so another range can be
// saved next.
void CSaveAsDlg::OnSaveAs() {
    const std::optional<SaveRange> range = CheckedRange();
    if (!range) return;
    const std::string ext = data_->GetFileExt();
    const QString filter = QStringLiteral("History File(*.%1)").arg(QString::fromStdString(ext));
    const QString proposal = QString::fromStdString(GetLastFolder() + "/*." + ext);
    QString path = QFileDialog::getSaveFileName(this, Label(0), proposal, filter);
    if (path.isEmpty()) return;
    // The chooser may return a name without the extension. For "abc", "part" becomes "part.abc"
    // and "part.x" becomes "part.x.abc", while "PART.ABC" stays because case is ignored.
    if (!ext.empty() && !path.endsWith(QString::fromStdString("." + ext), Qt::CaseInsensitive)) {
        path += QString::fromStdString("." + ext);
    }
    Save(path.toStdString(), *range);
}

bool CSaveAsDlg::SaveTo(const std::string& path) {
    const std::optional<SaveRange> range = CheckedRange();
    return range && Save(path, *range);
}

// Needs a range from CheckedRange, since data_ is dereferenced without a test. Choosing the open
// file as target has its own message; every other failure shares one. The function returns after
// the user has closed the message box on success.
bool CSaveAsDlg::Save(const std::string& path, const SaveRange& range) {
    const SaveRangeResult result = SaveRangeAs(*data_, path, range);
    if (result != SaveRangeResult::kSaved) {
        views::dialogs::ShowDialogError(
            this, SaveRangeString(result == SaveRangeResult::kOpenFile ? kTextOpenFile : kTextSaveFailed));
        return false;
    }
    QMessageBox::information(this, QString::fromStdString(app_text::LoadString(app_text::IDS_NOTE)),
                             QString::fromStdString(SaveRangeString(kTextSaved)));
    return true;
}

// Blocks until the dialog is closed. The dialog holds its own share of the data manager, so the
// file stays available for as long as it is open.
void RunSaveAsDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data) {
    CSaveAsDlg dialog(std::move(data), parent);
    dialog.exec();
}

}  // namespace save_range
