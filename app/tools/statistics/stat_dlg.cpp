/*
 * Lets the user pick a channel, limits and a time range, computes one kind of statistics on a
 * worker thread and shows the result as a table to copy or print. Compute reads the controls,
 * checks the range and starts the job; the job fills an outcome shared with the finish callback,
 * and OnFinished turns it into table_, which the list, the clipboard and the print preview use.
 * SetRunning switches the buttons for the time of a run, when the cancel button stops the run
 * instead of closing the dialog. Data and range have to be set before the dialog is shown, as
 * RunStatisticsDialog does.
 */
#include "tools/statistics/stat_dlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

#include "text/common_texts.h"
#include "tools/statistics/statistics_print.h"
#include "tools/statistics/statistics_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/range_dialog.h"
#include "views/dialogs/time_range.h"

namespace statistics {
namespace {

using views::dialogs::Named;
using views::dialogs::SetPickers;

constexpr int kDlg = kDialogStatistics;
constexpr int kColumnWidth = 120;

// Control 0 gives the dialog's title.
QString Text(int control) { return QString::fromStdString(app_text::DialogText(kDlg, control)); }
QPushButton* Button(int control) { return Named<QPushButton>(control, Text(control)); }

// A limit or level as the dialog keeps it: a single-precision number.
double LevelOf(const QLineEdit* edit) {
    // Rounding to float is visible in comparisons: an entered 0.1 becomes about 0.100000001490116,
    // so a value that is exactly 0.1 as a double lies below it.
    return static_cast<double>(static_cast<float>(views::dialogs::DecimalOf(edit)));
}

QGroupBox* Group(int label, QLayout* layout) {
    auto* group = new QGroupBox(Text(label));
    group->setLayout(layout);
    return group;
}

}  // namespace

// Widgets are made without a parent and get one when the layouts are installed at the end. Each
// carries its control number as object name. The preview opener is held in a member, so OnPrint
// calls whatever is stored there.
CStatDlg::CStatDlg(QWidget* parent)
    : QDialog(parent), openPreview_(views::print::OpenPrintPreview), job_(new tools::ProgressJob(this)) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(Text(0));
    peakChannel_ = Named<QComboBox>(1117);
    mktChannel_ = Named<QComboBox>(1116);
    limitChannel_ = Named<QComboBox>(1114);
    pulseChannel_ = Named<QComboBox>(1115);
    upperBox_ = Named<QCheckBox>(1125, Text(1125));
    lowerBox_ = Named<QCheckBox>(1124, Text(1124));
    upperBox_->setChecked(true);
    lowerBox_->setChecked(true);
    upper_ = views::dialogs::DecimalEdit(1025);
    lower_ = views::dialogs::DecimalEdit(1024);
    pulseHigh_ = views::dialogs::DecimalEdit(1122);
    pulseLow_ = views::dialogs::DecimalEdit(1121);
    // Gives each field a number to read before the user types one.
    for (QLineEdit* edit : {upper_, lower_, pulseHigh_, pulseLow_}) edit->setText(QStringLiteral("0"));
    startDate_ = views::dialogs::DatePicker(1033);
    startTime_ = views::dialogs::TimePicker(1034);
    endDate_ = views::dialogs::DatePicker(1072);
    endTime_ = views::dialogs::TimePicker(1073);
    range_ = Named<QLabel>(1060);
    list_ = Named<QTableWidget>(1038);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    progress_ = Named<QProgressBar>(1050);
    // The bar counts in the job's own steps, so the step callback can set its value unscaled.
    progress_->setRange(0, tools::ProgressJob::kSteps);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    copy_ = Button(1128);
    print_ = Button(1082);
    // Stays off until a run has finished, as there is nothing to print before.
    print_->setEnabled(false);
    ok_ = Button(app_text::IDOK_BUTTON);
    cancel_ = Button(app_text::IDCANCEL_BUTTON);
    connect(copy_, &QPushButton::clicked, this, &CStatDlg::OnCopy);
    connect(print_, &QPushButton::clicked, this, &CStatDlg::OnPrint);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CStatDlg::reject);

    // Builds the row that the groups share: label, channel box and compute button. The button is
    // also put in computeButtons_, through which SetRunning locks it; a compute button made
    // elsewhere would stay active during a run.
    const auto computeRow = [this](QGridLayout* grid, int row, QComboBox* box, int button, StatKind kind) {
        grid->addWidget(new QLabel(Text(kLabelChannel)), row, 0);
        grid->addWidget(box, row, 1, 1, 2);
        QPushButton* compute = Button(button);
        // The kind is captured by value because the lambda outlives this call.
        connect(compute, &QPushButton::clicked, this, [this, kind] { Compute(kind); });
        computeButtons_.push_back(compute);
        grid->addWidget(compute, row, 3);
    };
    auto* peak = new QGridLayout;
    computeRow(peak, 0, peakChannel_, 1123, StatKind::PeakValleyMean);
    auto* mkt = new QGridLayout;
    computeRow(mkt, 0, mktChannel_, 1129, StatKind::Mkt);
    auto* limits = new QGridLayout;
    computeRow(limits, 0, limitChannel_, 1126, StatKind::OverLimit);
    limits->addWidget(upperBox_, 1, 0);
    limits->addWidget(upper_, 1, 1, 1, 2);
    limits->addWidget(lowerBox_, 2, 0);
    limits->addWidget(lower_, 2, 1, 1, 2);
    auto* pulses = new QGridLayout;
    computeRow(pulses, 0, pulseChannel_, 1127, StatKind::PulseCount);
    pulses->addWidget(new QLabel(Text(kLabelPulseHigh)), 1, 0);
    pulses->addWidget(pulseHigh_, 1, 1, 1, 2);
    pulses->addWidget(new QLabel(Text(kLabelPulseLow)), 2, 0);
    pulses->addWidget(pulseLow_, 2, 1, 1, 2);

    auto* groups = new QVBoxLayout;
    groups->addWidget(Group(kLabelPeakGroup, peak));
    groups->addWidget(Group(kLabelMktGroup, mkt));
    groups->addWidget(Group(kLabelLimitGroup, limits));
    groups->addWidget(Group(kLabelPulseGroup, pulses));
    groups->addStretch();

    auto* times = new QGridLayout;
    times->addWidget(new QLabel(Text(kLabelStart)), 0, 0);
    times->addWidget(startDate_, 0, 1);
    times->addWidget(startTime_, 0, 2);
    times->addWidget(new QLabel(Text(kLabelEnd)), 1, 0);
    times->addWidget(endDate_, 1, 1);
    times->addWidget(endTime_, 1, 2);
    times->setColumnStretch(3, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(range_);
    right->addLayout(times);
    right->addWidget(list_, 1);
    right->addWidget(progress_);

    auto* top = new QHBoxLayout;
    top->addLayout(groups);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(print_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    // Installing the outer layout on the dialog makes the dialog the parent, and so the owner, of
    // the widgets in the nested layouts.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    resize(900, 560);
}

// The job's callbacks use this dialog's members, so it is stopped before they are destroyed. Qt
// deletes the child widgets after this body, so they still exist for both calls.
CStatDlg::~CStatDlg() {
    job_->Stop();
    views::dialogs::DisconnectEdits(this);
}

// A null manager leaves the dialog as it was. A manager without a configuration is kept, but the
// range text stays unchanged and the channel boxes offer just the entry for all channels.
void CStatDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    if (!data) return;
    data_ = std::move(data);
    if (data_->Config() != nullptr) range_->setText(QString::fromStdString(FileRangeText(*data_->Config())));
    BuildChannelChoices();
}

// Item 0 of each box stands for all channels and item i for choices_[i - 1]. Compute relies on
// that shift, so the boxes and choices_ must be rebuilt together.
void CStatDlg::BuildChannelChoices() {
    choices_ = data_->Config() != nullptr ? ShownChannels(*data_->Config()) : std::vector<int>{};
    for (QComboBox* box : {peakChannel_, mktChannel_, limitChannel_, pulseChannel_}) {
        box->clear();
        box->addItem(QString::fromStdString(app_text::LoadString(views::dialogs::kTextAllChannels)));
        for (const int channel : choices_) box->addItem(QString::fromStdString(ChannelName(*data_, channel)));
        box->setCurrentIndex(0);
    }
}

// One time goes to a pair of pickers, one for the date and one for the time of day; StartTime and
// EndTime join them again.
void CStatDlg::SetRange(int64_t start, int64_t end) {
    SetPickers(startDate_, startTime_, start);
    SetPickers(endDate_, endTime_, end);
}

int64_t CStatDlg::StartTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(startDate_),
                                              views::dialogs::PickerSeconds(startTime_));
}

int64_t CStatDlg::EndTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(endDate_),
                                              views::dialogs::PickerSeconds(endTime_));
}

QComboBox* CStatDlg::ChannelBox(StatKind kind) const {
    switch (kind) {
        case StatKind::PeakValleyMean: return peakChannel_;
        case StatKind::Mkt: return mktChannel_;
        case StatKind::OverLimit: return limitChannel_;
        // Takes in PulseCount and also None, which Compute turns away before it asks for a box.
        default: return pulseChannel_;
    }
}

// Everything the run needs is read from the controls here, on the dialog's thread, so later edits
// do not change a run that has started.
void CStatDlg::Compute(StatKind kind) {
    // One run at a time: a second would share the progress bar and table_ with the first.
    if (Running() || !data_ || data_->Config() == nullptr || kind == StatKind::None) return;
    const LimitColumns limits{.lower = lowerBox_->isChecked(), .upper = upperBox_->isChecked()};
    // The list shows the kind's columns at once, also when the range is refused.
    table_.rows.clear();
    // Shown from a temporary with captions and no rows. table_ itself is replaced when a run
    // finishes.
    ShowTable(StatTable{.kind = kind, .limits = limits, .captions = KindCaptions(kind, limits), .rows = {}});
    const StatRequest request{.start = StartTime(),
                              .end = EndTime(),
                              .lower = LevelOf(lower_),
                              .upper = LevelOf(upper_),
                              .pulseLow = LevelOf(pulseLow_),
                              .pulseHigh = LevelOf(pulseHigh_)};
    // CheckRange returns 0 for a usable range, otherwise the id of the message to show.
    if (const int problem = CheckRange(*data_->Config(), request.start, request.end); problem != 0) {
        views::dialogs::ShowDialogError(nullptr, app_text::LoadString(problem));
        return;
    }
    const int item = ChannelBox(kind)->currentIndex();
    // -1 means all channels. With choices_ {0, 2, 5}, item 2 gives choices_[1], channel 2; item 0,
    // or -1 for no selection, gives -1.
    const int onlyChannel = item > 0 && item <= static_cast<int>(choices_.size()) ? choices_[item - 1] : -1;
    // Taken here, where the user edits the file's settings, not on the thread.
    const StatPlan plan = MakePlan(*data_->Config(), request);
    progress_->setValue(0);
    // Comes before the start, so the buttons are already locked when the job begins.
    SetRunning(true);
    // The thread keeps what it reads and writes; the dialog reads the outcome
    // once the thread has ended.
    auto outcome = std::make_shared<StatOutcome>();
    // The work function captures the data manager, the plan and the outcome but not the dialog, so
    // it touches no widget. The channel choice is not passed to it either: it goes to BuildTable
    // afterwards, so the run does not depend on it.
    job_->Start(
        [data = data_, plan, outcome](const std::atomic<bool>& cancel, const tools::JobProgress& progress) {
            *outcome = RunStatistics(plan, DataReader(*data), cancel,
                                     [&progress](int percent) { progress(static_cast<uint64_t>(percent), 100); });
        },
        [this](int step) { progress_->setValue(step); },
        [this, kind, limits, onlyChannel, outcome, start = plan.request.start, end = plan.request.end] {
            // The plan's range is kept for the print head, since the pickers stay editable during
            // a run and may show something else by now.
            runStart_ = start;
            runEnd_ = end;
            OnFinished(kind, limits, onlyChannel, *outcome);
        });
}

// Runs once the job has ended, whether it completed or was cancelled.
void CStatDlg::OnFinished(StatKind kind, LimitColumns limits, int onlyChannel, const StatOutcome& outcome) {
    SetRunning(false);
    // After a cancel the list keeps its captions without rows, and the print button stays off
    // because SetRunning(false) does not turn it on.
    if (outcome.status == RunStatus::Cancelled) {
        progress_->setValue(0);
        return;
    }
    // Fills the bar whatever step was told last.
    progress_->setValue(progress_->maximum());
    table_ = BuildTable(*data_, kind, limits, outcome, onlyChannel);
    ShowTable(table_);
    print_->setEnabled(true);
}

void CStatDlg::ShowTable(const StatTable& table) {
    // Removes the items and headers but keeps the table's size, so columns and rows are set anew
    // below.
    list_->clear();
    list_->setColumnCount(static_cast<int>(table.captions.size()));
    QStringList captions;
    for (const std::string& caption : table.captions) captions << QString::fromStdString(caption);
    list_->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < list_->columnCount(); ++c) list_->setColumnWidth(c, kColumnWidth);
    list_->setRowCount(static_cast<int>(table.rows.size()));
    for (int r = 0; r < list_->rowCount(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        // A row shorter than the captions leaves its last cells empty, and values beyond the last
        // caption are dropped.
        for (int c = 0; c < list_->columnCount() && c < static_cast<int>(row.size()); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(row[c]));
            item->setTextAlignment(Qt::AlignCenter);
            // The list takes ownership of the item, and clear() deletes it.
            list_->setItem(r, c, item);
        }
    }
}

// The way back is not symmetrical: print is turned off at the start of a run, but OnFinished turns
// it on, and only after a completed one.
void CStatDlg::SetRunning(bool running) {
    for (QPushButton* button : computeButtons_) button->setEnabled(!running);
    copy_->setEnabled(!running);
    ok_->setEnabled(!running);
    if (running) print_->setEnabled(false);
    // The same button serves both uses, so its caption has to change together with what reject
    // does.
    cancel_->setText(running ? QString::fromStdString(StatString(kTextStopRun)) : Text(app_text::IDCANCEL_BUTTON));
}

void CStatDlg::OnCopy() {
    // The kind is None until a first run has completed, so there is no table to copy.
    if (Running() || !data_ || table_.kind == StatKind::None) return;
    // The clipboard of this system carries Unicode text, so the text goes as
    // it is, without a conversion to an 8-bit code page.
    QGuiApplication::clipboard()->setText(QString::fromStdString(ClipboardText(table_)));
}

void CStatDlg::OnPrint() {
    // The rows have to be checked as well as the button: Compute empties them before the range
    // check, and a refused range leaves the button enabled.
    if (Running() || !data_ || table_.kind == StatKind::None || table_.rows.empty()) return;
    // The print function gets copies, so it does not depend on table_, which the next run clears
    // and replaces.
    const StatTable table = table_;
    const StatPrintHead head = MakePrintHead(*data_, runStart_, runEnd_);
    openPreview_(this, views::print::PrintMode::Statistics, StatisticsPageCount(table.rows.size()),
                 [table, head](QPrinter& printer) { return PrintStatistics(printer, table, head); });
}

// Only asks the run to end; the buttons come back when OnFinished sees the cancelled status.
void CStatDlg::OnStopRun() { job_->Cancel(); }

// Qt calls this for the Escape key too, so during a run Escape stops the run and a second press
// closes the dialog.
void CStatDlg::reject() {
    // While a run goes, cancel stops it and the dialog stays.
    if (Running()) {
        OnStopRun();
        return;
    }
    QDialog::reject();
}

void CStatDlg::closeEvent(QCloseEvent* event) {
    // QDialog::closeEvent calls reject on a visible dialog, and reject keeps the dialog open while
    // a run goes. The job is therefore stopped first, so that closing the window really closes it.
    job_->Stop();
    QDialog::closeEvent(event);
}

// Blocks until the user closes the dialog. The range a to b goes into the pickers as the first
// proposal and is checked when a computation starts.
void RunStatisticsDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b) {
    CStatDlg dialog(parent);
    dialog.SetDataManager(std::move(data));
    dialog.SetRange(a, b);
    dialog.exec();
}

}  // namespace statistics
