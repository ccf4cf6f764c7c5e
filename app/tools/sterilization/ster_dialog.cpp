/*
 * Collects a time range, a channel and numeric parameters, and turns them into a report for the
 * print preview. The parameters travel in a circle: they are loaded into param_, shown in the
 * edits, read back and checked when the print button is pressed, and then saved. The range is not
 * part of them and is read straight from the date and time editors. The data set has to be given
 * before the dialog is initialised, because the channel list is built from its configuration.
 * RunSterDialog shows the full order of calls.
 */
#include "tools/sterilization/ster_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "acquisition/data_manager.h"
#include "text/date_time_text.h"
#include "tools/sterilization/ster_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_texts.h"
#include "views/model/device_text.h"
#include "views/print/print_command.h"

namespace sterilization {
namespace {

// The number that names a widget also selects its caption; 0 gives the window title.
QString Label(int control) { return QString::fromStdString(SterLabel(control)); }

// The three range refusals use texts shared with other dialogs, the rest come from this tool's own
// table. The switch has no default, so a compiler can warn when a new refusal is not handled;
// kNone yields an empty text.
std::string RefusalText(SterRefusal refusal) {
    using namespace views::dialogs;
    switch (refusal) {
        case SterRefusal::kStartAfterEnd: return DialogString(kTextStartAfterEnd);
        case SterRefusal::kStartBeforeFirst: return DialogString(kTextStartOutOfRange);
        case SterRefusal::kEndAfterLast: return DialogString(kTextEndOutOfRange);
        case SterRefusal::kNoInterval: return SterString(kTextNoInterval);
        case SterRefusal::kNoCoefficient: return SterString(kTextNoCoefficient);
        case SterRefusal::kEmptyFRange: return SterString(kTextEmptyFRange);
        case SterRefusal::kEmptyChannelRange: return SterString(kTextEmptyChannelRange);
        case SterRefusal::kNone: break;
    }
    return {};
}

// Rebuilds the time from hours, minutes and seconds to drop milliseconds, which the editors'
// format does not show. The pair is read as local time, matching Show.
int64_t Combine(const QDateEdit* date, const QTimeEdit* time) {
    const QTime t = time->time();
    return QDateTime(date->date(), QTime(t.hour(), t.minute(), t.second())).toSecsSinceEpoch();
}

// Splits seconds since the epoch into a local date and time. Combine gives the same second back,
// except within an hour that a clock change repeats.
void Show(int64_t time, QDateEdit* date, QTimeEdit* clock) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(time);
    date->setDate(at.date());
    clock->setTime(at.time());
}

// Sets no validator, so the user can type anything; ControlsToParam does the checking.
QLineEdit* NumberEdit(QWidget* parent, int control) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(control));
    return edit;
}

}  // namespace

// Builds the widgets and their layout only; the values arrive through SetDataManager, SetRange and
// InitDialog. Each widget is a child of the dialog, which deletes it, so the raw pointers need no
// clean-up.
CSterDlg::CSterDlg(QWidget* parent)
    : QDialog(parent),
      startDate_(new QDateEdit(this)),
      startTime_(new QTimeEdit(this)),
      endDate_(new QDateEdit(this)),
      endTime_(new QTimeEdit(this)),
      range_(new QLabel(this)),
      channel_(new QComboBox(this)),
      td_(NumberEdit(this, kControlTd)),
      z_(NumberEdit(this, kControlZ)),
      tTrip_(NumberEdit(this, kControlTtrip)),
      fLow_(NumberEdit(this, kControlFLow)),
      fHigh_(NumberEdit(this, kControlFHigh)) {
    setWindowTitle(Label(0));
    // The control numbers serve as object names, through which a widget can be found from outside.
    startDate_->setObjectName(QString::number(kControlStartDate));
    startTime_->setObjectName(QString::number(kControlStartTime));
    endDate_->setObjectName(QString::number(kControlEndDate));
    endTime_->setObjectName(QString::number(kControlEndTime));
    range_->setObjectName(QString::number(kControlRange));
    channel_->setObjectName(QString::number(kControlChannel));
    for (QDateEdit* date : {startDate_, endDate_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit* time : {startTime_, endTime_}) time->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    const auto button = [this](int control) {
        auto* b = new QPushButton(Label(control), this);
        b->setObjectName(QString::number(control));
        return b;
    };
    QPushButton* first = button(kControlFirstTime);
    QPushButton* last = button(kControlLastTime);
    QPushButton* print = button(kControlPrint);
    QPushButton* cancel = button(kControlCancel);
    // Enter presses the default button, so it prints from any of the number edits.
    print->setDefault(true);
    connect(first, &QPushButton::clicked, this, &CSterDlg::OnFirstTime);
    connect(last, &QPushButton::clicked, this, &CSterDlg::OnLastTime);
    // The bool result is dropped here. Nothing in this connection closes the dialog, so several
    // reports can be printed in a row; cancel rejects it.
    connect(print, &QPushButton::clicked, this, &CSterDlg::OnPrintReport);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    const auto label = [this](int id) { return new QLabel(Label(id), this); };
    layout->addWidget(label(kLabelRange), 0, 0, Qt::AlignTop);
    layout->addWidget(range_, 0, 1, 1, 3);
    layout->addWidget(label(kLabelStart), 1, 0);
    layout->addWidget(startDate_, 1, 1);
    layout->addWidget(startTime_, 1, 2);
    layout->addWidget(first, 1, 3);
    layout->addWidget(label(kLabelEnd), 2, 0);
    layout->addWidget(endDate_, 2, 1);
    layout->addWidget(endTime_, 2, 2);
    layout->addWidget(last, 2, 3);
    layout->addWidget(label(kLabelChannel), 3, 0);
    layout->addWidget(channel_, 3, 1, 1, 3);
    layout->addWidget(label(kLabelTd), 4, 0);
    layout->addWidget(td_, 4, 1);
    layout->addWidget(label(kLabelZ), 5, 0);
    layout->addWidget(z_, 5, 1);
    // The trip temperature is kept in the settings but the report does not
    // use it: its edit stays hidden.
    QLabel* tripLabel = label(kLabelTtrip);
    layout->addWidget(tripLabel, 6, 0);
    layout->addWidget(tTrip_, 6, 1);
    tripLabel->hide();
    tTrip_->hide();
    layout->addWidget(label(kLabelFRange), 7, 0);
    layout->addWidget(fLow_, 7, 1);
    layout->addWidget(fHigh_, 7, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, 8, 0, 1, 4);
}

CSterDlg::~CSterDlg() = default;

// Takes over the data set even when it is null. Without a configuration the range label keeps its
// text.
void CSterDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    data_ = std::move(data);
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    if (config == nullptr) return;
    range_->setText(QString::fromStdString(app_text::FormatDateTimeText(config->FirstTime, false) + "\n" +
                                           app_text::FormatDateTimeText(config->LastTime, false)));
}

// Sorts the two ends, so SetRange(2000, 1000) puts 1000 into the start editors and 2000 into the
// end editors.
void CSterDlg::SetRange(int64_t a, int64_t b) {
    Show(std::min(a, b), startDate_, startTime_);
    Show(std::max(a, b), endDate_, endTime_);
}

// Fills the list and the edits from the data set and the saved settings. Both lists are cleared
// first, so a second call does not double the entries.
void CSterDlg::InitDialog() {
    LoadSterParam(&param_);
    channel_->clear();
    channels_.clear();
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    if (config != nullptr) {
        for (int c = 0; c < ChannelCount(*config); ++c) {
            // Hidden channels are skipped in both lists, which keeps their positions equal. With
            // channels 0, 2 and 5 shown, item 1 stands for channel 2.
            if (config->Chnl[c].State != kChannelShown) continue;
            channel_->addItem(QString::fromStdString(views::ChannelNameText(*data_, config->Chnl[c].Name)));
            channels_.push_back(c);
        }
    }
    // Selects the channel saved last time. For shown channels 0, 2 and 5, a saved 5 selects item
    // 2; a saved 7 is not listed and falls back to item 0. An empty list selects nothing.
    const auto stored = std::find(channels_.begin(), channels_.end(), param_.TChnl);
    channel_->setCurrentIndex(
        channels_.empty() ? -1 : static_cast<int>(stored == channels_.end() ? 0 : stored - channels_.begin()));
    ParamToControls();
}

void CSterDlg::ParamToControls() {
    // Fifteen significant digits are as many as a double is sure to hold, so 0.1 appears as 0.1
    // without a tail of rounding digits.
    const auto show = [](QLineEdit* edit, double value) { edit->setText(QString::number(value, 'g', 15)); };
    show(td_, param_.fTd);
    show(z_, param_.fZ);
    show(tTrip_, param_.fTtrip);
    show(fLow_, param_.fFLo);
    show(fHigh_, param_.fFHigh);
}

// Reads the edits into param_ in the order of the table and stops at the first bad one, which gets
// the focus with its text selected. Values before it are already in param_ by then, but the caller
// returns before saving.
bool CSterDlg::ControlsToParam() {
    const std::pair<QLineEdit*, double*> edits[] = {{td_, &param_.fTd},
                                                    {z_, &param_.fZ},
                                                    {tTrip_, &param_.fTtrip},
                                                    {fLow_, &param_.fFLo},
                                                    {fHigh_, &param_.fFHigh}};
    // The hidden trip temperature goes through the same check; its edit still holds the loaded
    // value, so saving keeps it.
    for (const auto& [edit, value] : edits) {
        bool ok = false;
        const double read = edit->text().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(read)) {
            views::dialogs::ShowDialogError(this, SterString(kTextNotANumber));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        *value = read;
    }
    const int item = channel_->currentIndex();
    // Without a selected item the saved channel stays as it was, so a data set with no shown
    // channels does not overwrite it.
    if (item >= 0 && item < static_cast<int>(channels_.size())) param_.TChnl = channels_[static_cast<size_t>(item)];
    return true;
}

int64_t CSterDlg::Start() const { return Combine(startDate_, startTime_); }
int64_t CSterDlg::End() const { return Combine(endDate_, endTime_); }

// Moves the start editors only; without data the click has no effect.
void CSterDlg::OnFirstTime() {
    if (data_ && data_->Config()) Show(data_->Config()->FirstTime, startDate_, startTime_);
}

void CSterDlg::OnLastTime() {
    if (data_ && data_->Config()) Show(data_->Config()->LastTime, endDate_, endTime_);
}

// Takes the parameters from param_, not from the edits, so ControlsToParam must have run for fresh
// entries to count. The range and the channel are read from the widgets at the time of the call.
std::optional<SterReport> CSterDlg::CheckedReport() {
    const _tagDevConfig* config = data_ ? data_->Config() : nullptr;
    if (config == nullptr) return std::nullopt;
    const int item = channel_->currentIndex();
    if (item < 0 || item >= static_cast<int>(channels_.size())) {
        views::dialogs::ShowDialogError(this, SterString(kTextNoChannel));
        return std::nullopt;
    }
    SterReport report;
    // The report borrows this pointer. It stays valid only while data_ keeps the data set alive.
    report.data = data_.get();
    report.channel = channels_[static_cast<size_t>(item)];
    const _tagChnlInfo& channel = config->Chnl[report.channel];
    // Brings together what the user chose and the recorded limits it is checked against, so
    // CheckRequest needs no access to the data set.
    report.request = {.start = Start(),
                      .end = End(),
                      .firstRecord = config->FirstTime,
                      .lastRecord = config->LastTime,
                      .interval = config->RecordInterval,
                      .td = param_.fTd,
                      .z = param_.fZ,
                      .fLow = param_.fFLo,
                      .fHigh = param_.fFHigh,
                      .channelLow = channel.RangeLo,
                      .channelHigh = channel.RangeHi};
    const SterRefusal refusal = CheckRequest(report.request);
    if (refusal != SterRefusal::kNone) {
        views::dialogs::ShowDialogError(this, RefusalText(refusal));
        return std::nullopt;
    }
    // Fixed once per report, so redrawing a page in the preview does not change the printed time.
    report.printTime = std::time(nullptr);
    return report;
}

bool CSterDlg::OnPrintReport() {
    if (!ControlsToParam()) return false;
    // Saving comes before the range check, so the numbers entered are kept even when the report is
    // then refused.
    SaveSterParam(&param_);
    const std::optional<SterReport> report = CheckedReport();
    // The owner is tested after the report was checked, so a refusal is still explained when no
    // owner is set.
    if (!report || owner_ == nullptr) return false;
    // The callback refers to the local report, so the preview must be finished with it before
    // OpenPrintPreview returns.
    views::print::OpenPrintPreview(this, views::print::PrintMode::Sterilization, 1,
                                   [&report](QPrinter& printer) { return PrintSterReport(printer, *report); });
    return true;
}

// The dialog lives on the stack and exec blocks until it is closed. Its shared pointer keeps the
// data set alive for that time, whatever the caller does with its own.
void RunSterDialog(QWidget* owner, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b) {
    CSterDlg dialog(owner);
    dialog.SetDataManager(std::move(data));
    dialog.SetRange(a, b);
    dialog.SetOwnerView(owner);
    dialog.InitDialog();
    dialog.exec();
}

}  // namespace sterilization
