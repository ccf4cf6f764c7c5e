/*
 * Lets the user pick a time range, a step and a cell format, and exports the records in the
 * background. OnExport reads the widgets, has CheckRequest judge them, freezes them in a plan and
 * asks for a path before it starts the job. The worker touches only its own copies and a shared
 * outcome; the job's step callback moves the progress bar and its end leads to OnFinished, which
 * restores the buttons and reports. The job must be stopped before the widgets go, because its
 * callbacks hold the dialog's pointer.
 */
#include "tools/export/excel_dlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "settings/config_settings.h"
#include "text/date_time_text.h"
#include "tools/export/export_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/range_dialog.h"
#include "views/dialogs/time_range.h"

namespace sheet_export {
namespace {

using views::dialogs::Named;
using views::dialogs::SetPickers;

constexpr int kDlg = kDialogExcel;

// Control 0 stands for the dialog's own title; other numbers are control ids, which the texts
// table must list under kDlg.
QString Text(int control) { return QString::fromStdString(app_text::DialogText(kDlg, control)); }
QLabel* Label(int control) { return Named<QLabel>(control, Text(control)); }
QPushButton* Button(int control) { return Named<QPushButton>(control, Text(control)); }

// An empty result means the user backed out, and OnExport then starts nothing.
std::string DefaultPathChooser(QWidget* owner) {
    QFileDialog dialog(owner, Text(0), QString::fromStdString(GetLastDir()),
                       QString::fromStdString(ExportString(kTextSaveFilter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt appends this when the typed name has no extension.
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    // The text holds a %1 for arg to fill: "Untitled%1.xlsx" becomes "Untitled1.xlsx".
    dialog.selectFile(QString::fromStdString(ExportString(kTextDefaultName)).arg(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

void DefaultInformer(QWidget* owner, const std::string& text) {
    QMessageBox::information(owner, QString::fromStdString(app_text::LoadString(app_text::IDS_NOTE)),
                             QString::fromStdString(text));
}

}  // namespace

CExcelDlg::CExcelDlg(QWidget* parent)
    : QDialog(parent), choosePath_(DefaultPathChooser), inform_(DefaultInformer), job_(new tools::ProgressJob(this)) {
    setObjectName(QString::number(kDlg));
    setWindowTitle(Text(0));
    first_ = Button(1018);
    last_ = Button(1019);
    export_ = Button(1058);
    cancel_ = Button(app_text::IDCANCEL_BUTTON);
    // The field accepts zero and negative steps; CheckRequest refuses them when the export is
    // started.
    interval_ = views::dialogs::IntegerEdit(1062, -999999, 999999);
    interval_->setText(QStringLiteral("1"));
    format_ = Named<QComboBox>(1064);
    // The order must follow the values of DataFormat (Numbers 0, Texts 1), since OnExport casts
    // the index straight back to the enum.
    format_->addItems({Text(kLabelNumbers), Text(kLabelTexts)});
    format_->setCurrentIndex(static_cast<int>(DataFormat::Texts));
    startDate_ = views::dialogs::DatePicker(1033);
    startTime_ = views::dialogs::TimePicker(1034);
    endDate_ = views::dialogs::DatePicker(1072);
    endTime_ = views::dialogs::TimePicker(1073);
    range_ = Named<QLabel>(1060);
    progress_ = Named<QProgressBar>(1050);
    // The bar counts the job's steps, not rows, so its range stays the same whatever the length of
    // the export.
    progress_->setRange(0, tools::ProgressJob::kSteps);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    export_->setDefault(true);
    cancel_->setEnabled(false);
    connect(first_, &QPushButton::clicked, this, &CExcelDlg::OnFirstTime);
    connect(last_, &QPushButton::clicked, this, &CExcelDlg::OnLastTime);
    connect(export_, &QPushButton::clicked, this, &CExcelDlg::OnExport);
    connect(cancel_, &QPushButton::clicked, this, &CExcelDlg::OnCancelExport);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(kLabelStart), 0, 0);
    grid->addWidget(startDate_, 0, 1);
    grid->addWidget(startTime_, 0, 2);
    grid->addWidget(first_, 0, 3);
    grid->addWidget(Label(kLabelEnd), 1, 0);
    grid->addWidget(endDate_, 1, 1);
    grid->addWidget(endTime_, 1, 2);
    grid->addWidget(last_, 1, 3);
    grid->addWidget(Label(kLabelRange), 2, 0, Qt::AlignTop);
    grid->addWidget(range_, 2, 1, 1, 3);
    grid->addWidget(Label(kLabelInterval), 3, 0);
    grid->addWidget(interval_, 3, 1);
    grid->addWidget(Label(kLabelFormat), 4, 0);
    grid->addWidget(format_, 4, 1);
    grid->addWidget(progress_, 5, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 6, 0, 1, 4);
}

// Needed besides closeEvent: a dialog destroyed by its parent gets no close event, and the job's
// callbacks use members that are about to go.
CExcelDlg::~CExcelDlg() { job_->Stop(); }

// Data without a configuration is kept, but the range label stays as it was and OnExport does
// nothing.
void CExcelDlg::SetDataManager(std::shared_ptr<acquisition::CDataManager> data) {
    if (!data) return;
    data_ = std::move(data);
    const _tagDevConfig* config = data_->Config();
    if (config == nullptr) return;
    range_->setText(QString::fromStdString(app_text::FormatDateTimeText(config->FirstTime, false) + "\n" +
                                           app_text::FormatDateTimeText(config->LastTime, false)));
}

// Moves only the pickers. The range is checked against the file when the export starts, so times
// outside it may stand here meanwhile.
void CExcelDlg::SetRange(int64_t a, int64_t b) {
    SetPickers(startDate_, startTime_, std::min(a, b));
    SetPickers(endDate_, endTime_, std::max(a, b));
}

void CExcelDlg::OnFirstTime() {
    if (data_ && data_->Config()) SetPickers(startDate_, startTime_, data_->Config()->FirstTime);
}

void CExcelDlg::OnLastTime() {
    if (data_ && data_->Config()) SetPickers(endDate_, endTime_, data_->Config()->LastTime);
}

// Date and time come from separate pickers, so the moment has to be put together from both.
int64_t CExcelDlg::StartTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(startDate_),
                                              views::dialogs::PickerSeconds(startTime_));
}

int64_t CExcelDlg::EndTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(endDate_),
                                              views::dialogs::PickerSeconds(endTime_));
}

void CExcelDlg::OnExport() {
    // OnExport is public and can be called while the button is disabled, so a second run is
    // refused here too.
    if (Exporting() || !data_ || data_->Config() == nullptr) return;
    ExportRequest request;
    request.start = StartTime();
    request.end = EndTime();
    // toInt gives 0 for an empty or unreadable field, which CheckRequest then rejects as a step
    // not above 0.
    request.intervalMultiplier = interval_->text().toInt();
    request.format = static_cast<DataFormat>(format_->currentIndex());
    if (const int problem = CheckRequest(*data_->Config(), request); problem != 0) {
        views::dialogs::ShowDialogError(nullptr, app_text::LoadString(problem));
        return;
    }
    // Taken here, where the user edits the file's settings, not on the thread.
    const ExportPlan plan = MakePlan(*data_, request);
    const std::string path = choosePath_(this);
    // Leaving before the buttons change keeps the dialog ready for another try.
    if (path.empty()) return;
    // From here until OnFinished only the cancel button is usable; OnFinished must undo both
    // settings for every outcome.
    export_->setEnabled(false);
    cancel_->setEnabled(true);
    progress_->setValue(0);
    // Shared by the worker, which fills it, and the end callback, which moves it out, so it lives
    // as long as either needs it.
    auto outcome = std::make_shared<ExportOutcome>();
    job_->Start(
        [data = data_, plan, path, outcome](const std::atomic<bool>& cancel, const tools::JobProgress& progress) {
            *outcome = RunExport(*data, plan, path, cancel,
                                 [&progress, total = plan.rowCount](uint64_t done) { progress(done, total); });
        },
        [this](int step) { progress_->setValue(step); }, [this, outcome] { OnFinished(std::move(*outcome)); });
}

// Only asks the run to stop. The buttons change back in OnFinished, when the job has ended.
void CExcelDlg::OnCancelExport() { job_->Cancel(); }

void CExcelDlg::OnFinished(ExportOutcome outcome) {
    // Stored before the visibility check, so LastOutcome is right even when no message is shown.
    outcome_ = std::move(outcome);
    progress_->setValue(0);
    export_->setEnabled(true);
    cancel_->setEnabled(false);
    // A hidden or closed dialog must not raise a message box.
    if (!isVisible()) return;
    switch (outcome_.status) {
        case ExportStatus::Written: inform_(this, ExportString(kTextDone)); break;
        case ExportStatus::Failed: {
            std::string text = outcome_.errorText;
            // A long export may have finished some files before it failed; the user is told which
            // ones exist.
            if (!outcome_.files.empty()) {
                text += "\n" + ExportString(kTextFilesWritten);
                for (const std::string& file : outcome_.files) text += "\n" + file;
            }
            views::dialogs::ShowDialogError(this, text);
            break;
        }
        // The user asked for this, so the reset bar and buttons are answer enough.
        case ExportStatus::Cancelled: break;
    }
}

void CExcelDlg::closeEvent(QCloseEvent* event) {
    // Stop comes first because the close may delete the dialog (WA_DeleteOnClose), and the thread
    // must have ended by then.
    job_->Stop();
    QDialog::closeEvent(event);
}

// QDialog's own handler would reject the dialog on Esc, so that key is kept from it. Other keys
// pass through, and Enter still presses the default export button.
void CExcelDlg::keyPressEvent(QKeyEvent* event) {
    // Esc neither cancels the export nor closes the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Returns at once, as show() does not block. The dialog deletes itself on closing, so the caller
// must not delete the pointer or use it after that.
CExcelDlg* OpenExcelExport(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b) {
    auto* dialog = new CExcelDlg(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetDataManager(std::move(data));
    dialog->SetRange(a, b);
    dialog->show();
    return dialog;
}

}  // namespace sheet_export
