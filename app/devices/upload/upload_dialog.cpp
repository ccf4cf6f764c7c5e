/*
 * Lets the user tick history files of an instrument and upload them without blocking the window.
 * Picking a port and instrument builds the HistoryUpload object; StartListing and StartUpload each
 * run one of its calls on worker_, and the result comes back as a queued call to ListingDone or
 * UploadDone on the dialog's thread. The flags listing_, uploading_ and singleFile_ decide through
 * SetWorking which controls are enabled, so they must be set before it is called. List row, entry
 * of Files() and entry of statuses_ share one index, which holds because the list is only rebuilt
 * as a whole.
 */
#include "devices/upload/upload_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "controls/desktop_open.h"
#include "devices/upload/device_tool_texts.h"
#include "devices/upload/offered_ports.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "text/user_prompt.h"

namespace devices {
namespace {

QString Text(int control) { return QString::fromStdString(app_text::DialogText(IDD_UPLOAD, control)); }
QString String(int id) { return QString::fromStdString(ToolText(id)); }
std::string Caption() { return app_text::LoadString(app_text::IDS_NOTE); }

// Names the widget after its control id in decimal and hands the same pointer back with its
// concrete type, so the call can wrap a new expression inside an assignment.
template <class Widget>
Widget* Numbered(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// 0 means that there is no text to load: SetRowStatus then empties the cell instead of asking for
// a string.
int StatusTextId(RowStatus status) {
    switch (status) {
        case RowStatus::Starting: return IDS_ROW_STARTING;
        case RowStatus::Uploading: return IDS_ROW_UPLOADING;
        case RowStatus::Done: return IDS_ROW_DONE;
        case RowStatus::Failed: return IDS_ROW_FAILED;
        case RowStatus::Clear: break;
    }
    return 0;
}

// Goes through FileLimits, as TicksChanged does for the range text, so a row and the text below
// the list give the same times for a file.
QString SpanText(const HistoryFileEntry& file) {
    const PickedRange limits = FileLimits(file.start, file.end);
    return QString::fromStdString(app_text::FormatDateTimeText(limits.from, false) + "--" +
                                  app_text::FormatDateTimeText(limits.to, false));
}

}  // namespace

// Reports of the worker thread, handed to the dialog's thread.
class CComupDlg::RowReporter final : public UploadObserver {
public:
    // The flag is fixed for the whole run: ticking or clearing the box while rows upload changes
    // nothing until the next start.
    RowReporter(CComupDlg* dialog, bool openAfter) : dialog_(dialog), openAfter_(openAfter) {}
    // Called on the worker thread, where widgets must not be touched, so the change is posted.
    // Queued calls from one thread arrive in the order they were posted: UploadDone, posted after
    // Upload returns, finds every row status already set.
    void RowChanged(int row, RowStatus status) override {
        QMetaObject::invokeMethod(
            dialog_, [d = dialog_, row, status] { d->SetRowStatus(row, status); }, Qt::QueuedConnection);
    }
    // The path is moved into the posted call, which may run after the worker has gone on to
    // another file or has ended.
    void Saved(int, std::string path) override {
        if (!openAfter_) return;
        QMetaObject::invokeMethod(
            dialog_,
            [d = dialog_, path = std::move(path)] {
                // An empty std::function throws when called, so a dialog made without an openFile
                // handler skips the opening.
                if (d->context_.openFile) d->context_.openFile(path);
            },
            Qt::QueuedConnection);
    }

private:
    CComupDlg* dialog_;
    const bool openAfter_;
};

// Builds the widgets, connects them, then fills the boxes and takes the choice from them. Nothing
// is read from the instrument here; the first showing starts that.
CComupDlg::CComupDlg(int showChoice, int portId, int instrumentId, UploadContext context, QWidget* parent)
    : QDialog(parent), showChoice_(showChoice), context_(std::move(context)) {
    setObjectName(QString::number(IDD_UPLOAD));
    setWindowTitle(Text(0));

    ports_ = Numbered(new QComboBox(this), IDC_PORT);
    instruments_ = Numbered(new QComboBox(this), IDC_INSTRUMENT);
    auto* portLabel = Numbered(new QLabel(Text(IDC_PORT_LABEL), this), IDC_PORT_LABEL);
    auto* instrumentLabel = Numbered(new QLabel(Text(IDC_INSTRUMENT_LABEL), this), IDC_INSTRUMENT_LABEL);

    list_ = Numbered(new QTreeWidget(this), IDC_FILE_LIST);
    list_->setRootIsDecorated(false);
    list_->setAllColumnsShowFocus(true);
    list_->setHeaderLabels({Text(IDC_STATUS_COLUMN), Text(IDC_FILE_COLUMN), Text(IDC_SPAN_COLUMN)});
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 70);
    list_->setColumnWidth(2, 250);
    list_->setMinimumSize(420, 220);

    tickAll_ = Numbered(new QPushButton(Text(IDC_TICK_ALL), this), IDC_TICK_ALL);
    invert_ = Numbered(new QPushButton(Text(IDC_INVERT), this), IDC_INVERT);
    refresh_ = Numbered(new QPushButton(Text(IDC_REFRESH), this), IDC_REFRESH);
    openFolder_ = Numbered(new QPushButton(Text(IDC_OPEN_FOLDER), this), IDC_OPEN_FOLDER);
    openAfter_ = Numbered(new QCheckBox(Text(IDC_OPEN_AFTER), this), IDC_OPEN_AFTER);
    uploadButton_ = Numbered(new QPushButton(Text(IDC_UPLOAD), this), IDC_UPLOAD);
    cancelButton_ = Numbered(new QPushButton(Text(IDC_CANCEL_UPLOAD), this), IDC_CANCEL_UPLOAD);
    rangeText_ = Numbered(new QLabel(String(IDS_INITIALISING), this), IDC_RANGE_TEXT);
    // Room for the two lines that TicksChanged writes, start and end, so the layout does not jump
    // when a file is ticked.
    rangeText_->setMinimumHeight(2 * fontMetrics().height());
    progress_ = Numbered(new QProgressBar(this), IDC_PROGRESS);
    progress_->setRange(0, 100);
    progress_->setValue(0);

    auto* range = Numbered(new QGroupBox(Text(IDC_RANGE_GROUP), this), IDC_RANGE_GROUP);
    startDate_ = Numbered(new QDateEdit(range), IDC_START_DATE);
    startTime_ = Numbered(new QTimeEdit(range), IDC_START_TIME);
    endDate_ = Numbered(new QDateEdit(range), IDC_END_DATE);
    endTime_ = Numbered(new QTimeEdit(range), IDC_END_TIME);
    // The boxes show dates and times as the program's texts do, not as the
    // system's locale would.
    const QString dateFormat = QString::fromStdString(app_text::DateBoxFormat());
    const QString timeFormat = QString::fromStdString(app_text::TimeBoxFormat());
    for (QDateEdit* date : {startDate_, endDate_}) {
        date->setDisplayFormat(dateFormat);
        date->setCalendarPopup(true);
    }
    for (QTimeEdit* time : {startTime_, endTime_}) time->setDisplayFormat(timeFormat);
    toStart_ = Numbered(new QPushButton(Text(IDC_TO_START), range), IDC_TO_START);
    toEnd_ = Numbered(new QPushButton(Text(IDC_TO_END), range), IDC_TO_END);
    ClearRange();
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(Numbered(new QLabel(Text(IDC_START_LABEL), range), IDC_START_LABEL), 0, 0);
    rangeGrid->addWidget(startDate_, 0, 1);
    rangeGrid->addWidget(startTime_, 0, 2);
    rangeGrid->addWidget(toStart_, 0, 3);
    rangeGrid->addWidget(Numbered(new QLabel(Text(IDC_END_LABEL), range), IDC_END_LABEL), 1, 0);
    rangeGrid->addWidget(endDate_, 1, 1);
    rangeGrid->addWidget(endTime_, 1, 2);
    rangeGrid->addWidget(toEnd_, 1, 3);

    auto* choice = new QHBoxLayout;
    choice->addWidget(portLabel);
    choice->addWidget(ports_, 1);
    choice->addWidget(instrumentLabel);
    choice->addWidget(instruments_, 1);
    for (QWidget* w : {static_cast<QWidget*>(portLabel), static_cast<QWidget*>(ports_),
                       static_cast<QWidget*>(instrumentLabel), static_cast<QWidget*>(instruments_)}) {
        // Hidden boxes are still filled and still hold the choice: ChooseInstrument reads the port
        // and instrument from them whether they show or not.
        w->setVisible(showChoice_ != 0);
    }
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(tickAll_);
    listButtons->addWidget(invert_);
    listButtons->addWidget(refresh_);
    listButtons->addStretch(1);
    listButtons->addWidget(openAfter_);
    listButtons->addWidget(openFolder_);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(Numbered(new QLabel(Text(IDC_RANGE_LABEL), this), IDC_RANGE_LABEL), 0, Qt::AlignTop);
    rangeRow->addWidget(rangeText_, 1);
    auto* actions = new QHBoxLayout;
    actions->addWidget(progress_, 1);
    actions->addWidget(uploadButton_);
    actions->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(list_, 1);
    layout->addLayout(listButtons);
    layout->addLayout(rangeRow);
    layout->addWidget(range);
    layout->addLayout(actions);

    progressTimer_ = new QTimer(this);
    progressTimer_->setInterval(100);
    // The bar asks for the progress ten times a second while an upload runs, so the worker needs
    // to post no progress reports. The value goes in unscaled and must fit the bar's range of 0 to
    // 100.
    connect(progressTimer_, &QTimer::timeout, this, [this] { progress_->setValue(upload_ ? upload_->Progress() : 0); });

    connect(refresh_, &QPushButton::clicked, this, &CComupDlg::StartListing);
    connect(uploadButton_, &QPushButton::clicked, this, &CComupDlg::StartUpload);
    connect(cancelButton_, &QPushButton::clicked, this, [this] {
        // Only raises the flag. The dialog stays busy until the worker returns and UploadDone has
        // run.
        if (upload_) upload_->cancel = 1;
    });
    connect(tickAll_, &QPushButton::clicked, this, [this] {
        // Every row that changes emits itemChanged, so TicksChanged runs row by row; only its last
        // run, with all rows ticked, settles singleFile_ and the pickers.
        for (int i = 0; i < list_->topLevelItemCount(); ++i) list_->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    connect(invert_, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = list_->topLevelItem(i);
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    connect(list_, &QTreeWidget::itemChanged, this, [this] { TicksChanged(); });
    // The other end is read from its pickers and written back, so only the start moves.
    connect(toStart_, &QPushButton::clicked, this, [this] { SetPickers(limitFrom_, PickedTo()); });
    connect(toEnd_, &QPushButton::clicked, this, [this] { SetPickers(PickedFrom(), limitTo_); });
    connect(openFolder_, &QPushButton::clicked, this, &CComupDlg::OpenUploadFolder);
    // A box tells of a pick of the item it shows too: that one is no choice,
    // and the list, its ticks and the picked range stay as they are.
    connect(ports_, &QComboBox::activated, this, [this] {
        if (ports_->currentData().toInt() == portId_) return;
        // -1 asks for no particular instrument, which makes the new port's first one current.
        FillInstruments(-1);
        ChooseInstrument();
        StartListing();
    });
    connect(instruments_, &QComboBox::activated, this, [this] {
        if (instruments_->currentData().toInt() == instrumentId_) return;
        ChooseInstrument();
        StartListing();
    });

    // The boxes must be filled before ChooseInstrument reads them. This starts no listing although
    // the handlers are connected already, because activated is emitted for the user's picks and
    // not for changes made by code.
    FillPorts(portId, instrumentId);
    ChooseInstrument();
    uploadButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    // With no rows yet this settles the enabled states; the initialising text stays, since
    // listedOnce_ is still false.
    TicksChanged();
}

// The worker's closure and its reporter hold a plain pointer to the dialog, so the thread must end
// before the members go. Calls still queued for the dialog are dropped by Qt when the object is
// destroyed.
CComupDlg::~CComupDlg() {
    if (upload_) upload_->cancel = 1;
    JoinWorker();
}

// Must come before each new thread is put into worker_: assigning to or destroying a std::thread
// that is still joinable ends the program. It blocks the caller until the worker returns, so the
// window stands still if it is called in the middle of a run.
void CComupDlg::JoinWorker() {
    if (worker_.joinable()) worker_.join();
}

// With ports 3 and 7 offered, asking for 7 selects index 1 and looks for instrumentId there;
// asking for -1 selects index 0 and its first instrument; asking for 5 selects nothing and leaves
// the instrument box empty.
void CComupDlg::FillPorts(int portId, int instrumentId) {
    ports_->clear();
    int chosen = -1;
    if (context_.ports) {
        for (const acquisition::CQZModule* port : OfferedPorts(*context_.ports)) {
            ports_->addItem(QString::fromStdString(port->Name()), port->Id());
            if (port->Id() == portId) chosen = ports_->count() - 1;
        }
    }
    if (chosen < 0 && portId >= 0) {
        // The port asked for is busy or gone: nothing is chosen for it.
        ports_->setCurrentIndex(-1);
        return;
    }
    // On an empty box, index 0 still leaves no current item, and FillInstruments then finds no
    // port and adds nothing.
    ports_->setCurrentIndex(chosen < 0 ? 0 : chosen);
    FillInstruments(chosen < 0 ? -1 : instrumentId);
}

void CComupDlg::FillInstruments(int instrumentId) {
    instruments_->clear();
    const acquisition::CQZModule* port = context_.ports && ports_->currentIndex() >= 0
                                             ? context_.ports->FindPort(ports_->currentData().toInt())
                                             : nullptr;
    if (!port) return;
    // An id that the port does not have falls back to its first instrument.
    int chosen = 0;
    port->ForEachDevice([&](const acquisition::CQZEquip& instrument) {
        instruments_->addItem(QString::fromStdString(instrument.Name()), instrument.Id());
        if (instrument.Id() == instrumentId) chosen = instruments_->count() - 1;
    });
    instruments_->setCurrentIndex(instruments_->count() > 0 ? chosen : -1);
}

// Turns what the boxes show into portId_, instrumentId_, the names and a new upload_. It must not
// run while the dialog is busy, because ListingDone reads the files from upload_; SetWorking
// disables both boxes for that time.
void CComupDlg::ChooseInstrument() {
    // Dropped first, so that a choice without a port or instrument leaves upload_ null, which
    // StartListing and StartUpload take as nothing to do.
    upload_.reset();
    portName_.clear();
    instrumentName_.clear();
    const acquisition::CQZModule* port = context_.ports && ports_->currentIndex() >= 0
                                             ? context_.ports->FindPort(ports_->currentData().toInt())
                                             : nullptr;
    const acquisition::CQZEquip* instrument =
        port && instruments_->currentIndex() >= 0 ? port->FindDevice(instruments_->currentData().toInt()) : nullptr;
    // Kept so that the box handlers can tell a new choice from a pick of the item already shown.
    portId_ = port ? port->Id() : -1;
    instrumentId_ = instrument ? instrument->Id() : -1;
    if (!port || !instrument) return;
    portName_ = port->Name();
    instrumentName_ = instrument->Name();
    // The registry is dereferenced without a check, so the context must carry one; its default is
    // the global registry.
    upload_ = std::make_shared<HistoryUpload>(std::make_unique<InstrumentHistory>(
        port->Param(), instrument->Address(), instrument->RecordInterval(), *context_.registry));
}

// Sets every enabled state from the flags and the row count, so calling it twice does no harm.
void CComupDlg::SetWorking(bool working) {
    for (QWidget* w : {static_cast<QWidget*>(refresh_), static_cast<QWidget*>(tickAll_), static_cast<QWidget*>(invert_),
                       static_cast<QWidget*>(ports_), static_cast<QWidget*>(instruments_)}) {
        w->setEnabled(!working);
    }
    // Rows are enough to enable the button, ticked or not; StartUpload returns quietly when none
    // is ticked.
    uploadButton_->setEnabled(!working && list_->topLevelItemCount() > 0);
    // A listing also counts as working but leaves the cancel button disabled, as uploading_ is
    // false then.
    cancelButton_->setEnabled(working && uploading_);
    const bool pickers = !working && singleFile_;
    for (QWidget* w :
         {static_cast<QWidget*>(startDate_), static_cast<QWidget*>(startTime_), static_cast<QWidget*>(endDate_),
          static_cast<QWidget*>(endTime_), static_cast<QWidget*>(toStart_), static_cast<QWidget*>(toEnd_)}) {
        w->setEnabled(pickers);
    }
    // Ticks stay as they are while the rows upload.
    const QSignalBlocker block(list_);
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        item->setFlags(working ? item->flags() & ~Qt::ItemIsUserCheckable : item->flags() | Qt::ItemIsUserCheckable);
    }
}

void CComupDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!listedOnce_) {
        listedOnce_ = true;
        // The zero timer lets the event loop finish showing the window before the listing starts.
        // Hiding and showing the dialog again does not list anew.
        QTimer::singleShot(0, this, &CComupDlg::StartListing);
    }
}

void CComupDlg::StartListing() {
    // One worker at a time: a second start would wait in JoinWorker and freeze the window.
    if (Busy()) return;
    list_->clear();
    statuses_.clear();
    singleFile_ = false;
    // Nothing of the instrument listed before stays: not its file's range,
    // nor how its last upload ended.
    ClearRange();
    progress_->setValue(0);
    // Without an instrument the list stays empty, the initialising text goes and the controls come
    // back at once; no thread is started.
    if (!upload_) {
        rangeText_->clear();
        SetWorking(false);
        return;
    }
    rangeText_->setText(String(IDS_INITIALISING));
    // Set before SetWorking and before the thread starts, so Busy() holds from here until
    // ListingDone clears it.
    listing_ = true;
    SetWorking(true);
    JoinWorker();
    // The thread gets its own shared_ptr, so the HistoryUpload lives as long as the call on it.
    // The outcome is copied into the queued call because the local one is gone when the thread
    // ends.
    worker_ = std::thread([this, upload = upload_] {
        ListOutcome outcome = upload->List();
        QMetaObject::invokeMethod(
            this, [this, outcome] { ListingDone(outcome); }, Qt::QueuedConnection);
    });
}

void CComupDlg::ListingDone(ListOutcome outcome) {
    // Joining first means that the worker is finished with the file list, so Files() can be read
    // below without a lock.
    JoinWorker();
    listing_ = false;
    // Giving each new row its tick box would emit itemChanged; one call of TicksChanged after the
    // loop takes the place of all of those.
    const QSignalBlocker block(list_);
    const std::vector<HistoryFileEntry>& files = upload_->Files();
    for (size_t i = 0; i < files.size(); ++i) {
        // The numbers shown count from 1, while the code counts rows from 0: the entry files[0] is
        // shown with number 1.
        auto* item =
            new QTreeWidgetItem(list_, {QString(), Text(IDC_FILE_COLUMN) + QString::number(i + 1), SpanText(files[i])});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // One status for each row: UploadDone indexes this by row number without a check.
    statuses_.assign(files.size(), RowStatus::Clear);
    SetWorking(false);
    TicksChanged();
    const std::string text = ToolText(outcome.messageId) + (outcome.detail.empty() ? "" : "\n" + outcome.detail);
    // An empty history is told as plain information and any other message as a warning; a
    // messageId of 0 shows nothing.
    if (outcome.messageId == IDS_NO_HISTORY) {
        app_text::UserPrompt().Inform(text, Caption());
    } else if (outcome.messageId != 0) {
        app_text::UserPrompt().Warn(text, Caption());
    }
}

// Recounts the ticks and sets singleFile_: the pickers are enabled only while exactly one row is
// ticked.
void CComupDlg::TicksChanged() {
    // Row statuses change the list too while the rows upload.
    if (uploading_) return;
    int ticked = 0;
    int row = -1;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) {
            ++ticked;
            row = i;
        }
    }
    // row keeps the last ticked index and is -1 when there is none, so the count is tested before
    // row is used.
    singleFile_ = ticked == 1 && upload_ && static_cast<size_t>(row) < upload_->Files().size();
    if (singleFile_) {
        const HistoryFileEntry& file = upload_->Files()[static_cast<size_t>(row)];
        const PickedRange limits = FileLimits(file.start, file.end);
        const PickedRange initial = InitialPick(file.start, file.end);
        // Remembered for the two buttons that put the start or the end back to the file's limit.
        limitFrom_ = limits.from;
        limitTo_ = limits.to;
        SetPickers(initial.from, initial.to);
        rangeText_->setText(
            Text(IDC_START_PREFIX) + QString::fromStdString(app_text::FormatDateTimeText(limits.from, false)) + "\n" +
            Text(IDC_END_PREFIX) + QString::fromStdString(app_text::FormatDateTimeText(limits.to, false)));
    } else if (listedOnce_ && !listing_) {
        // Before the first listing and during one, the label keeps its initialising text.
        rangeText_->clear();
    }
    // While a listing runs, the controls must stay disabled.
    if (!Busy()) SetWorking(false);
}

void CComupDlg::ClearRange() {
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    SetPickers(now, now);
    limitFrom_ = limitTo_ = now;
}

// Splits each moment into date and time in the system's time zone; PickedFrom and PickedTo put
// them together in the same zone.
void CComupDlg::SetPickers(int64_t from, int64_t to) {
    const QDateTime start = QDateTime::fromSecsSinceEpoch(from);
    const QDateTime end = QDateTime::fromSecsSinceEpoch(to);
    startDate_->setDate(start.date());
    startTime_->setTime(start.time());
    endDate_->setDate(end.date());
    endTime_->setTime(end.time());
}

int64_t CComupDlg::PickedFrom() const { return QDateTime(startDate_->date(), startTime_->time()).toSecsSinceEpoch(); }
int64_t CComupDlg::PickedTo() const { return QDateTime(endDate_->date(), endTime_->time()).toSecsSinceEpoch(); }

std::string CComupDlg::UploadFolder() const {
    _tagSaveParam save;
    // Read afresh at every call, so a changed save path counts from the next upload or folder
    // opening, without a new dialog.
    LoadSaveParam(&save);
    return acquisition::InstrumentSaveFolder(save.SavePath, context_.multiDevice, portName_, instrumentName_);
}

void CComupDlg::OpenUploadFolder() {
    const std::string folder = UploadFolder();
    // Holds its own copy of the path, so it does not depend on this method's locals when
    // OpenInDesktop calls it.
    const auto tell = [folder](const std::string& reason) {
        app_text::UserPrompt().Warn(app_text::FormatText(ToolText(IDS_FOLDER_NOT_SHOWN), {folder, reason}), Caption());
    };
    std::error_code error;
    // With an error_code the call reports a failure instead of throwing, and a folder that already
    // exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        tell(app_text::SystemErrorText(error.value()));
        return;
    }
    app_controls::OpenInDesktop(folder, tell);
}

void CComupDlg::StartUpload() {
    if (Busy() || !upload_) return;
    std::vector<int> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked) rows.push_back(i);
    }
    if (rows.empty()) return;
    // Everything the run needs from widgets is read here, on the dialog's thread. The picked times
    // are handed over even when several rows are ticked; singleFile_ goes with them to tell the
    // cases apart.
    UploadSettings settings{UploadFolder(), singleFile_, PickedFrom(), PickedTo()};
    // Set before SetWorking, which enables the cancel button by it, and before any row status
    // arrives, since TicksChanged ignores changes only while it is set.
    uploading_ = true;
    SetWorking(true);
    progress_->setValue(0);
    progressTimer_->start();
    JoinWorker();
    worker_ = std::thread([this, upload = upload_, rows, settings, openAfter = openAfter_->isChecked()] {
        // Lives on the worker's stack for the run only. The calls it posts copy the dialog pointer
        // and their values, so they can still run after it is gone.
        RowReporter reporter(this, openAfter);
        RunOutcome outcome = upload->Upload(rows, settings, reporter);
        QMetaObject::invokeMethod(
            this, [this, outcome] { UploadDone(outcome); }, Qt::QueuedConnection);
    });
}

void CComupDlg::SetRowStatus(int row, RowStatus status) {
    QTreeWidgetItem* item = list_->topLevelItem(row);
    // topLevelItem gives null for an index outside the list, and such a report is ignored.
    if (!item) return;
    if (static_cast<size_t>(row) < statuses_.size()) statuses_[static_cast<size_t>(row)] = status;
    const int text = StatusTextId(status);
    // Changing the text emits itemChanged just as a tick does, which is why TicksChanged returns
    // early during an upload.
    item->setText(0, text ? String(text) : QString());
    // Keeps the row now being worked on in view in a long list.
    if (status == RowStatus::Starting) list_->scrollToItem(item);
}

void CComupDlg::UploadDone(RunOutcome outcome) {
    JoinWorker();
    // Stopped before the final value is set, or the next tick would overwrite it with the upload's
    // own progress.
    progressTimer_->stop();
    // A run that saved every file it was given ends full; any other end
    // leaves the bar empty (the rows and the closing message tell why), and
    // the next run starts it from 0.
    progress_->setValue(outcome.end == RunEnd::Completed ? 100 : 0);
    // Must be cleared before TicksChanged, which would return at once, and before StartUpload
    // below, which would refuse to run while Busy() is true.
    uploading_ = false;
    {
        // What was saved needs no second upload; what failed stays ticked.
        const QSignalBlocker block(list_);
        for (int i = 0; i < list_->topLevelItemCount(); ++i) {
            if (statuses_[static_cast<size_t>(i)] == RowStatus::Done) {
                list_->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
            }
        }
        // Brings the first entry of failedRows into view; front() needs the check for an empty
        // list.
        if (!outcome.failedRows.empty()) list_->scrollToItem(list_->topLevelItem(outcome.failedRows.front()));
    }
    TicksChanged();
    SetWorking(false);
    const std::string text = RunOutcomeText(outcome);
    switch (outcome.end) {
        case RunEnd::Completed:
        case RunEnd::Cancelled: app_text::UserPrompt().Inform(text, Caption()); break;
        case RunEnd::Aborted: app_text::UserPrompt().Warn(text, Caption()); break;
        case RunEnd::PartlyFailed:
            // No and Cancel both end here without a further run; Yes starts one over the rows that
            // are still ticked.
            if (app_text::UserPrompt().AskYesNoCancel(text, Caption()) == app_text::PromptAnswer::Yes) StartUpload();
            break;
    }
}

// Returns true when the dialog must stay open, after telling the user which work is still running.
bool CComupDlg::RefuseClose() {
    if (!Busy()) return false;
    app_text::UserPrompt().Inform(ToolText(uploading_ ? IDS_UPLOAD_BUSY : IDS_LISTING_BUSY), Caption());
    return true;
}

void CComupDlg::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent goes on to reject(), which asks RefuseClose again; refusing here first
    // gives the user one message, and an idle dialog passes both silently.
    if (RefuseClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CComupDlg::reject() {
    if (!RefuseClose()) QDialog::reject();
}

}  // namespace devices
