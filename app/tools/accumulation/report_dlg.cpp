/*
 * Runs the form of an accumulation report: it shows the header of the attached history file, takes
 * a time range and fills a list with the resulting table. SetHistoryFile leads to
 * LoadReportHeader, which sets info_, the pickers and a table of captions without rows;
 * OnStatistics then checks the chosen range and puts a filled table in its place. Both go through
 * ShowTable, which hands one shared, constant table to the model and to table_, where ExportReport
 * picks it up. A new table replaces the old one rather than changing it, so a running export is
 * not disturbed.
 */
#include "tools/accumulation/report_dlg.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "acquisition/history_file.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "tools/accumulation/accumulation_texts.h"
#include "tools/export/export_texts.h"
#include "tools/job/progress_job.h"
#include "views/dialogs/dialog_message.h"
#include "views/dialogs/dialog_parts.h"
#include "views/dialogs/range_dialog.h"
#include "views/dialogs/time_range.h"
#include "views/document/document_texts.h"

namespace accumulation {

// The list's rows: the table shown, read only.
class ReportTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset tells attached views to drop their indexes, because the new table can differ in
    // both rows and columns. A null table is accepted and shows as empty.
    void SetTable(std::shared_ptr<const ReportTable> table) {
        beginResetModel();
        table_ = std::move(table);
        endResetModel();
    }

    // A valid parent is a cell, and cells of a flat table have no children, hence 0 for them.
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->columns.size());
    }
    // The row is not checked against the table, so the index must belong to the table now set. The
    // column is checked, and a row with fewer cells than there are columns shows blanks.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!table_ || !index.isValid()) return {};
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        const ReportRow& row = table_->rows[static_cast<size_t>(index.row())];
        const auto column = static_cast<size_t>(index.column());
        return column < row.size() ? QString::fromStdString(row[column]) : QString();
    }
    // Vertical headers get nothing, as the rows carry their label in the first column.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!table_ || orientation != Qt::Horizontal || section < 0 ||
            static_cast<size_t>(section) >= table_->columns.size()) {
            return {};
        }
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        return QString::fromStdString(table_->columns[static_cast<size_t>(section)].caption);
    }

private:
    // Shared with the dialog and null until the first SetTable, which is why the methods above
    // test it.
    std::shared_ptr<const ReportTable> table_;
};

namespace {

using views::dialogs::Named;

QString Text(int control) { return QString::fromStdString(app_text::DialogText(kDialogReport, control)); }

QLineEdit* ReadOnly(int control) {
    auto* edit = Named<QLineEdit>(control);
    edit->setReadOnly(true);
    return edit;
}

// Date and time pickers are the same kind of widget and differ in format and calendar popup. Each
// one therefore holds a full date and time, of which it shows a part.
QDateTimeEdit* Picker(int control, const std::string& format, bool calendar) {
    auto* picker = Named<QDateTimeEdit>(control);
    picker->setDisplayFormat(QString::fromStdString(format));
    picker->setCalendarPopup(calendar);
    return picker;
}

// The default way to choose the workbook's path; an empty result means that the user cancelled,
// and ExportReport stops on it.
std::string AskPath(QWidget* owner, const std::string& defaultName) {
    // The title is borrowed from a menu entry, so the '&' that marks its shortcut key is taken
    // out.
    QFileDialog dialog(owner, QString::fromStdString(app_text::MenuText(32771)).remove('&'),
                       QString::fromStdString(GetLastDir()),
                       QString::fromStdString(AccumulationString(kTextSaveFilter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one: "report" becomes "report.xlsx".
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.selectFile(QString::fromStdString(defaultName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

void Inform(QWidget* owner, const std::string& text) {
    QMessageBox::information(owner, QString::fromStdString(app_text::LoadString(app_text::IDS_NOTE)),
                             QString::fromStdString(text));
}

}  // namespace

// Starts with an empty table, so that Table() has something to refer to before a file is attached.
// The path chooser and the informer get the interactive defaults, which the setters can replace.
CReportDlg::CReportDlg(QWidget* parent)
    : QWidget(parent), table_(std::make_shared<ReportTable>()), choosePath_(AskPath), inform_(Inform) {
    setObjectName(QString::number(kDialogReport));
    alias_ = ReadOnly(kEditAlias);
    settlement_ = ReadOnly(kEditSettlement);
    type_ = ReadOnly(kEditType);
    range_ = Named<QLabel>(kStaticRange);
    startDate_ = Picker(kPickStartDate, app_text::DateBoxFormat(), true);
    startTime_ = Picker(kPickStartTime, app_text::TimeBoxFormat(), false);
    endDate_ = Picker(kPickEndDate, app_text::DateBoxFormat(), true);
    endTime_ = Picker(kPickEndTime, app_text::TimeBoxFormat(), false);
    first_ = Named<QPushButton>(kButtonFirst, Text(kButtonFirst));
    last_ = Named<QPushButton>(kButtonLast, Text(kButtonLast));
    statistics_ = Named<QPushButton>(kButtonStatistics, Text(kButtonStatistics));
    const int boxIds[4] = {kCheckActive, kCheckReactive, kCheckApparent, kCheckNone};
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = Named<QCheckBox>(boxIds[i], Text(boxIds[i]));
        // Ticked from the start, because OnStatistics reads the boxes even while they are hidden.
        boxes_[i]->setChecked(true);
        boxes_[i]->setVisible(false);
    }
    model_ = new ReportTableModel(this);
    model_->SetTable(table_);
    list_ = Named<QTableView>(kListReport);
    list_->setModel(model_);
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->setVisible(false);
    // The row height follows the list's font, with 6 pixels to spare.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);

    connect(first_, &QPushButton::clicked, this, &CReportDlg::OnFirstTime);
    connect(last_, &QPushButton::clicked, this, &CReportDlg::OnLastTime);
    connect(statistics_, &QPushButton::clicked, this, &CReportDlg::OnStatistics);
    // The time pickers are watched but the date pickers are not, since snapping to the hour
    // changes nothing in a date.
    connect(startTime_, &QDateTimeEdit::dateTimeChanged, this, &CReportDlg::OnStartTimeChange);
    connect(endTime_, &QDateTimeEdit::dateTimeChanged, this, &CReportDlg::OnEndTimeChange);

    auto* form = new QGridLayout;
    const auto label = [](int id) { return Named<QLabel>(id, Text(id)); };
    form->addWidget(label(kLabelAlias), 0, 0);
    form->addWidget(alias_, 0, 1);
    form->addWidget(label(kLabelSettlement), 0, 2);
    form->addWidget(settlement_, 0, 3);
    form->addWidget(label(kLabelType), 0, 4);
    form->addWidget(type_, 0, 5);
    form->addWidget(label(kLabelStart), 1, 0);
    form->addWidget(startDate_, 1, 1);
    form->addWidget(startTime_, 1, 2);
    form->addWidget(first_, 1, 3);
    // Spans two grid rows because the range text has two lines, the first time above the last
    // time.
    form->addWidget(label(kLabelRange), 1, 4, 2, 1, Qt::AlignTop);
    form->addWidget(range_, 1, 5, 2, 1, Qt::AlignTop);
    form->addWidget(label(kLabelEnd), 2, 0);
    form->addWidget(endDate_, 2, 1);
    form->addWidget(endTime_, 2, 2);
    form->addWidget(last_, 2, 3);
    auto* buttons = new QHBoxLayout;
    for (QCheckBox* box : boxes_) buttons->addWidget(box);
    buttons->addStretch();
    buttons->addWidget(statistics_);
    form->addLayout(buttons, 3, 0, 1, 6);
    // Column 6 holds no widget and takes the spare width, which keeps the fields together on the
    // left.
    form->setColumnStretch(6, 1);
    auto* layout = new QVBoxLayout(this);
    // Widgets in a layout that is installed on this dialog become its children, so Qt deletes them
    // with it.
    layout->addLayout(form);
    layout->addWidget(list_, 1);
}

CReportDlg::~CReportDlg() = default;

// The file is borrowed and not deleted here, so it must live until another one or null takes its
// place. After null, LoadReportHeader returns at once and the texts and table already shown stay.
void CReportDlg::SetHistoryFile(acquisition::CHistoryFile* file) {
    file_ = file;
    LoadReportHeader();
}

void CReportDlg::LoadReportHeader() {
    if (file_ == nullptr || file_->Header() == nullptr) return;
    IAnalyzer* analyzer = file_->Analyzer();
    // Without an analyzer the extension is empty, so the file is not treated as JUQ.
    info_ = InfoFromHeader(*file_->Header(), analyzer != nullptr ? analyzer->GetFileExt() : std::string());
    const ReportHeaderTexts texts = HeaderTexts(info_);
    range_->setText(QString::fromStdString(texts.range));
    alias_->setText(QString::fromStdString(texts.alias));
    settlement_->setText(QString::fromStdString(texts.settlement));
    type_->setText(QString::fromStdString(texts.type));
    // SetPickers keeps the change handlers quiet, so a first time such as 10:37 is shown as it is
    // and not as 10:00.
    SetPickers(startDate_, startTime_, info_.firstTime);
    SetPickers(endDate_, endTime_, info_.lastTime);
    auto table = std::make_shared<ReportTable>();
    // The captions cover the whole record range until OnStatistics narrows them to the chosen one.
    table->columns = ReportColumns(info_, info_.firstTime, info_.lastTime);
    ShowTable(std::move(*table));
    // The fourth box is left out and stays hidden.
    for (int i = 0; i < 3; ++i) boxes_[i]->setVisible(info_.juq);
}

// Takes the table by value and makes it constant before sharing it. The model must have the table
// before the widths are set, because the columns exist in the list only after its reset.
void CReportDlg::ShowTable(ReportTable table) {
    auto shown = std::make_shared<const ReportTable>(std::move(table));
    table_ = shown;
    model_->SetTable(shown);
    // A column keeps the report's width unless one of its texts needs more: a
    // channel's total outgrows an hour's column, and a cut number misleads.
    const QFontMetrics cells(list_->font());
    // The header can have a font of its own, so captions are measured apart from the cells.
    const QFontMetrics header(list_->horizontalHeader()->font());
    constexpr int kCellPadding = 12;
    for (size_t i = 0; i < shown->columns.size(); ++i) {
        // The widest need wins: a report width of 60, a caption of 40 + 12 = 52 and a longest cell
        // of 70 + 12 = 82 give 82.
        int width =
            std::max(shown->columns[i].width,
                     header.horizontalAdvance(QString::fromStdString(shown->columns[i].caption)) + kCellPadding);
        for (const ReportRow& row : shown->rows) {
            if (i < row.size() && !row[i].empty()) {
                width = std::max(width, cells.horizontalAdvance(QString::fromStdString(row[i])) + kCellPadding);
            }
        }
        list_->setColumnWidth(static_cast<int>(i), width);
    }
}

// Both pickers get the whole instant as local time. The signals come back when the blockers go out
// of scope.
void CReportDlg::SetPickers(QDateTimeEdit* date, QDateTimeEdit* time, int64_t value) {
    // Only a time the user picks snaps to its hour; the file's own times stay.
    const QSignalBlocker quietDate(date);
    const QSignalBlocker quietTime(time);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(value);
    date->setDateTime(when);
    time->setDateTime(when);
}

// Each picker holds a full date and time, so the two values have to be joined to get the instant
// the user sees.
int64_t CReportDlg::StartTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(startDate_),
                                              views::dialogs::PickerSeconds(startTime_));
}

int64_t CReportDlg::EndTime() const {
    return views::dialogs::CombineDateAndTime(views::dialogs::PickerSeconds(endDate_),
                                              views::dialogs::PickerSeconds(endTime_));
}

// Covers more than the hourly type: it holds for each type below kDailyMonthly. Without a file it
// is false, and the pickers do not snap.
bool CReportDlg::Hourly() const { return file_ != nullptr && info_.type < kDailyMonthly; }

// Reads the range from the pickers, checks it and fills a new table. A refused range shows a
// message and leaves the old table in the list.
void CReportDlg::OnStatistics() {
    if (file_ == nullptr || file_->Header() == nullptr) return;
    const int64_t start = StartTime();
    const int64_t end = EndTime();
    if (const int problem = CheckReportRange(info_, start, end); problem != 0) {
        std::string text = app_text::LoadString(problem);
        // Of the possible texts, this one has a place for a number, the largest count of months.
        if (problem == kTextTooManyMonths) text = views::FormatNumbers(text, {kMaxMonthColumns});
        views::dialogs::ShowDialogError(nullptr, text);
        return;
    }
    // The position in the vector is the channel number. FillReport counts channels beyond these
    // four as on.
    std::vector<bool> on(4, true);
    for (int i = 0; i < 4; ++i) on[static_cast<size_t>(i)] = boxes_[i]->isChecked();
    IAnalyzer* analyzer = file_->Analyzer();
    // A negative time is turned away before the cast, which would make it a huge unsigned value. A
    // false result leaves the cell empty and adds nothing to the total.
    const ValueReader read = [analyzer](int channel, int64_t time, double* value) {
        return analyzer != nullptr && time >= 0 &&
               analyzer->GetReportValue(channel, static_cast<uint64_t>(time), value) != 0;
    };
    ShowTable(FillReport(info_, start, end, on, read));
}

// Returns to the file's exact first time, with its minutes, even for reports whose picked times
// snap to the hour.
void CReportDlg::OnFirstTime() {
    if (file_ != nullptr) SetPickers(startDate_, startTime_, info_.firstTime);
}

void CReportDlg::OnLastTime() {
    if (file_ != nullptr) SetPickers(endDate_, endTime_, info_.lastTime);
}

// The hourly and shift reports count whole hours: a time picked snaps back
// to its hour.
void CReportDlg::OnStartTimeChange() {
    if (!Hourly()) return;
    QDateTime when = startTime_->dateTime();
    when.setTime(QTime(when.time().hour(), 0, 0));
    // Setting the time emits the signal that calls this method again. The comparison ends that:
    // 10:37 becomes 10:00, and the second call finds 10:00 unchanged.
    if (when != startTime_->dateTime()) startTime_->setDateTime(when);
}

void CReportDlg::OnEndTimeChange() {
    if (!Hourly()) return;
    QDateTime when = endTime_->dateTime();
    when.setTime(QTime(when.time().hour(), 0, 0));
    if (when != endTime_->dateTime()) endTime_->setDateTime(when);
}

// Asks for a path, writes the table in a job under a progress dialog and then reports the outcome.
void CReportDlg::ExportReport() {
    if (file_ == nullptr || file_->Header() == nullptr) return;
    const std::string path = choosePath_(this, DefaultWorkbookName(info_.alias));
    if (path.empty()) return;
    // The thread keeps the table it writes, whatever the list shows meanwhile.
    const std::shared_ptr<const ReportTable> table = table_;
    // The job fills this by reference, so RunUnderProgressDialog must not return before the job
    // has ended. The path, the table and the sheet size are captured by value.
    ExportResult result;
    // Under the history export's title and cancel text: the same command on another document.
    const auto exportText = [](int control) {
        return QString::fromStdString(app_text::DialogText(sheet_export::kDialogExcel, control));
    };
    tools::RunUnderProgressDialog(
        this, exportText(0), QString::fromStdString(AccumulationString(kTextExporting)),
        exportText(app_text::IDCANCEL_BUTTON),
        [&result, table, path, rows = rowsPerSheet_](const std::atomic<bool>& cancel,
                                                     const tools::JobProgress& progress) {
            // The writer reports the rows done, and the lambda adds the total that the progress
            // dialog needs.
            result = WriteReportWorkbook(
                *table, path, cancel, [&progress, total = table->rows.size()](size_t done) { progress(done, total); },
                rows);
        });
    // A cancelled export gets no message, since the user asked for it.
    switch (result.status) {
        case ExportStatus::Written: inform_(this, app_text::LoadString(sheet_export::kTextDone)); break;
        case ExportStatus::Failed: inform_(this, result.errorText); break;
        case ExportStatus::Cancelled: break;
    }
}

}  // namespace accumulation
