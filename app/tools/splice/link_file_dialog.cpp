/*
 * Shows the session's chain as a table and turns the splice and filter buttons into one session
 * call followed by Refresh, so rows and enabled states come from the session alone. The
 * constructor scans the folder once, and the filter button scans it again with the chosen gap
 * limit. Saving has a fixed order: pick a path, let SaveTo check the target and run the writer
 * under a progress dialog, release the other files, open the result and accept. A failed or
 * cancelled save leaves the dialog open with its chain unchanged.
 */
#include "link_file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>

#include "settings/config_settings.h"
#include "splice_texts.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "tools/job/progress_job.h"
#include "tools/save_range/save_range_texts.h"
#include "views/dialogs/dialog_message.h"

namespace splice {
namespace {

QString Label(int control) { return QString::fromStdString(SpliceLabel(control)); }
QString Text(int id) { return QString::fromStdString(SpliceString(id)); }

const QColor kRowBackground(94, 94, 94);
const QColor kSplicedBackground(150, 150, 202);

// Maps a failed write to the text SaveTo shows. kHeaderFailed leaves the switch and gets the
// general save-failed text; the 0 for kWritten is not shown, as SaveTo returns before asking for
// it.
int MessageFor(SpliceResult result) {
    switch (result) {
        case SpliceResult::kWritten: return 0;
        case SpliceResult::kCancelled: return kTextCancelled;
        case SpliceResult::kNoInterval: return kTextNoInterval;
        case SpliceResult::kOffGrid: return kTextOffGrid;
        case SpliceResult::kReadFailed: return kTextReadFailed;
        case SpliceResult::kWriteFailed: return kTextWriteFailed;
        case SpliceResult::kHeaderFailed: break;
    }
    return save_range::kTextSaveFailed;
}

}  // namespace

// An empty `make` is replaced here by a factory of default CDataManager objects, so the session is
// given a callable one either way.
CLinkFileDlg::CLinkFileDlg(std::shared_ptr<acquisition::CDataManager> data,
                           std::function<void(const std::string&)> openSpliced, SpliceSession::ManagerFactory make,
                           QWidget* parent)
    : QDialog(parent),
      session_(
          std::move(data), make ? std::move(make) : [] { return std::make_shared<acquisition::CDataManager>(); }),
      openSpliced_(std::move(openSpliced)),
      list_(new QTableWidget(this)),
      gapLimit_(new QComboBox(this)),
      previous_(new QPushButton(Label(kControlSplicePrevious), this)),
      next_(new QPushButton(Label(kControlSpliceNext), this)),
      all_(new QPushButton(Label(kControlSpliceAll), this)),
      save_(new QPushButton(Label(kControlSave), this)) {
    setWindowTitle(Label(0));
    list_->setObjectName(QString::number(kControlList));
    gapLimit_->setObjectName(QString::number(kControlGapLimit));
    previous_->setObjectName(QString::number(kControlSplicePrevious));
    next_->setObjectName(QString::number(kControlSpliceNext));
    all_->setObjectName(QString::number(kControlSpliceAll));
    save_->setObjectName(QString::number(kControlSave));
    auto* filter = new QPushButton(Label(kControlFilter), this);
    filter->setObjectName(QString::number(kControlFilter));
    // Item i of the box stands for choice i of GapLimitSeconds, because OnFilter passes the
    // current index straight on; the labels must keep the order of that table.
    for (int i = 0; i < kGapLimitChoices; ++i) gapLimit_->addItem(Label(kGapItemFirst + i));

    // The list only shows the chain; the buttons change it.
    list_->setColumnCount(4);
    list_->setHorizontalHeaderLabels(
        {QString(), Text(app_text::IDS_COLUMN_FILE), Text(app_text::IDS_COLUMN_START), Text(app_text::IDS_COLUMN_END)});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->verticalHeader()->hide();
    list_->setShowGrid(true);
    const int widths[4] = {50, 200, 150, 150};
    for (int c = 0; c < 4; ++c) list_->setColumnWidth(c, widths[c]);
    QPalette palette = list_->palette();
    palette.setColor(QPalette::Base, kRowBackground);
    list_->setPalette(palette);
    list_->setMinimumSize(572, 260);

    auto* layout = new QGridLayout(this);
    layout->addWidget(list_, 0, 0, 1, 6);
    layout->addWidget(new QLabel(Label(kLabelGapLimit), this), 1, 0);
    layout->addWidget(gapLimit_, 1, 1);
    layout->addWidget(filter, 1, 2);
    layout->addWidget(previous_, 2, 0);
    layout->addWidget(next_, 2, 1);
    layout->addWidget(all_, 2, 2);
    layout->addWidget(save_, 2, 5);
    layout->setColumnStretch(4, 1);

    connect(previous_, &QPushButton::clicked, this, &CLinkFileDlg::OnSplicePrevious);
    connect(next_, &QPushButton::clicked, this, &CLinkFileDlg::OnSpliceNext);
    connect(all_, &QPushButton::clicked, this, &CLinkFileDlg::OnSpliceAll);
    connect(filter, &QPushButton::clicked, this, &CLinkFileDlg::OnFilter);
    connect(save_, &QPushButton::clicked, this, &CLinkFileDlg::OnSaveFile);
    // QDialog makes its push buttons auto-default, and such a button with the focus is clicked by
    // Enter before keyPressEvent here sees the key.
    for (QPushButton* button : {previous_, next_, all_, save_, filter}) button->setAutoDefault(false);

    // Choice 0 means no gap limit and matches the box, which starts on its first item.
    session_.Rebuild(0);
    Refresh();
    if (session_.Refusal() == SessionRefusal::kNoInterval) {
        views::dialogs::ShowDialogError(this, SpliceString(kTextNoInterval));
    } else if (session_.Refusal() == SessionRefusal::kNoConfiguration) {
        views::dialogs::ShowDialogError(this, SpliceString(kTextNoConfiguration));
    }
}

CLinkFileDlg::~CLinkFileDlg() = default;

void CLinkFileDlg::Refresh() {
    const std::vector<ChainRow>& rows = session_.Rows();
    list_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChainRow& row = rows[static_cast<size_t>(r)];
        const QString mark = row.mark == RowMark::kBase      ? Text(kTextBase)
                             : row.mark == RowMark::kSpliced ? Text(kTextSpliced)
                                                             : QString();
        const QString cells[4] = {mark, QString::fromStdString(row.name),
                                  QString::fromStdString(app_text::FormatDateTimeText(row.first, false)),
                                  QString::fromStdString(app_text::FormatDateTimeText(row.last, false))};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            // Highlighting and the mark are separate: a row between the first and last included
            // files is coloured even when it is not included itself, and then its first cell is
            // empty.
            item->setBackground(row.highlighted ? kSplicedBackground : kRowBackground);
            item->setForeground(row.highlighted ? Qt::black : Qt::white);
            list_->setItem(r, c, item);
        }
    }
    // BaseRow is -1 when there are no rows, and then there is no item to scroll to.
    if (session_.BaseRow() >= 0) list_->scrollToItem(list_->item(session_.BaseRow(), 0));
    previous_->setEnabled(session_.CanSplicePrevious());
    next_->setEnabled(session_.CanSpliceNext());
    all_->setEnabled(session_.CanSpliceAll());
    save_->setEnabled(session_.CanSave());
}

void CLinkFileDlg::OnSplicePrevious() {
    session_.SplicePrevious();
    Refresh();
}

void CLinkFileDlg::OnSpliceNext() {
    session_.SpliceNext();
    Refresh();
}

void CLinkFileDlg::OnSpliceAll() {
    session_.SpliceAll();
    Refresh();
}

void CLinkFileDlg::OnFilter() {
    // Rebuild starts from the open file alone, so files added so far are dropped even if the
    // choice is the same.
    session_.Rebuild(gapLimit_->currentIndex());
    Refresh();
}

void CLinkFileDlg::OnSaveFile() {
    const QString ext = QString::fromStdString(session_.Extension());
    const QString filter = QStringLiteral("History File(*.%1)").arg(ext);
    const std::filesystem::path base(session_.HeaderPath());
    const QString proposal = QString::fromStdString((base.parent_path() / ("DATSplite." + ext.toStdString())).string());
    QString path = QFileDialog::getSaveFileName(this, Label(kControlSave), proposal, filter);
    if (path.isEmpty()) return;
    // A typed name without the extension gets it: with extension abc, joined becomes joined.abc,
    // while JOINED.ABC stays as it is.
    if (!ext.isEmpty() && !path.endsWith("." + ext, Qt::CaseInsensitive)) path += "." + ext;
    if (!SaveTo(path.toStdString())) return;
    // accept does not pass through reject, so the other files are released here, before the new
    // document is opened.
    session_.ReleaseCandidates();
    if (openSpliced_) openSpliced_(path.toStdString());
    SaveLastDir(path.toStdString());
    accept();
}

bool CLinkFileDlg::SaveTo(const std::string& target) {
    if (session_.IsRefusedTarget(target)) {
        views::dialogs::ShowDialogError(this, SpliceString(kTextRefusedTarget));
        return false;
    }
    const SplicePlan plan = session_.Plan(target);
    // Starts as a failure, so a job that ends without setting it is reported as an error and not
    // taken as written.
    SpliceResult result = SpliceResult::kWriteFailed;
    // The job holds plan and result by reference, and result is read right after the call, so the
    // call must not return before the job has ended.
    tools::RunUnderProgressDialog(
        this, Label(0), Text(kTextWorking), Label(app_text::IDCANCEL_BUTTON),
        [&plan, &result](const std::atomic<bool>& cancel, const tools::JobProgress& progress) {
            result = WriteSplicedFile(plan, progress, &cancel);
        });
    if (result == SpliceResult::kWritten) return true;
    views::dialogs::ShowDialogError(this, SpliceString(MessageFor(result)));
    return false;
}

void CLinkFileDlg::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc do not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// With Esc swallowed above, closing the window is what leads here; the folder's other files are
// let go before the dialog ends.
void CLinkFileDlg::reject() {
    session_.ReleaseCandidates();
    QDialog::reject();
}

void RunSpliceDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data,
                     std::function<void(const std::string&)> openSpliced) {
    // The empty factory selects the default managers. exec blocks until the dialog closes, so the
    // object can live on the stack.
    CLinkFileDlg dialog(std::move(data), std::move(openSpliced), {}, parent);
    dialog.exec();
}

}  // namespace splice
