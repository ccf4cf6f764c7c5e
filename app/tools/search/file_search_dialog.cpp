/*
 * Runs the file search from a window and opens the rows the user selects. OnSearch checks the
 * input and starts a ProgressJob, whose work function drives a FileSearch and touches no widget
 * itself: it posts its finds as queued calls to ShowFound, which fills the table and moves the
 * progress window. Cancelling sets a flag that the work function reads between two steps.
 * OnOpenFiles hands the selected paths to the open_ callback and closes the dialog once at least
 * one was opened.
 */
#include "tools/search/file_search_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>

#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "tools/job/progress_job.h"
#include "tools/search/file_search.h"
#include "tools/search/search_texts.h"
#include "views/dialogs/dialog_message.h"
#include "views/document/document_texts.h"
#include "views/document/open_refusals.h"

namespace tools::search {
namespace {

QString Str(int id) { return QString::fromStdString(app_text::LoadString(id)); }
QString Label(int control) { return QString::fromStdString(app_text::DialogText(kDialogSearch, control)); }

void Warn(int id) {
    views::dialogs::ShowViewMessage(nullptr, views::dialogs::MessageIcon::Warning, app_text::LoadString(id),
                                    app_text::LoadString(app_text::IDS_NOTE));
}

// The search button's picture: a magnifying glass.
QIcon GlassIcon() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 70, 120), 2.5));
    painter.setBrush(QColor(200, 225, 250));
    painter.drawEllipse(QRectF(3, 3, 12, 12));
    painter.setPen(QPen(QColor(40, 70, 120), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(15, 15), QPointF(21, 21));
    return QIcon(picture);
}

// The folder goes in last, so nothing in a path can be taken for the number's placeholder.
QString SearchingText(int examined, const std::string& folder) {
    return QString::fromStdString(
        app_text::FormatText(views::FormatNumbers(app_text::LoadString(kTextSearching), {examined}), {folder}));
}

// Entries of the walk taken between two looks at the cancel flag.
constexpr int kEntriesPerStep = 16;
// How often the walk tells the window what it found and where it is.
constexpr auto kReportEvery = std::chrono::milliseconds(100);

}  // namespace

CFileSearchDlg::CFileSearchDlg(OpenFn open, const acquisition::CAnalyzerRegistry& registry, QWidget* parent)
    : QDialog(parent), open_(std::move(open)), registry_(registry), job_(new ProgressJob(this)) {
    setObjectName(QString::number(kDialogSearch));
    setWindowTitle(Label(0));
    // OnBrowse picks a folder through this stored function, so the system dialog can be replaced
    // by another source. An empty result means that nothing was chosen.
    pickFolder_ = [](QWidget* owner) { return QFileDialog::getExistingDirectory(owner, QString()).toStdString(); };

    type_ = new QComboBox(this);
    type_->setObjectName("1109");
    type_->addItem(Str(kTextColumnTags));
    type_->setCurrentIndex(0);
    text_ = new QLineEdit(this);
    text_->setObjectName("1110");
    folder_ = new QLineEdit(QString::fromStdString(GetSearchPath()), this);
    folder_->setObjectName("1111");
    auto* browse = new QPushButton(Label(1112), this);
    browse->setObjectName("1112");
    // Push buttons in a QDialog are auto-default; without this, Enter in a text field could press
    // Browse. The open button below is set the same way.
    browse->setAutoDefault(false);
    auto* search = new QToolButton(this);
    search->setObjectName("1113");
    search->setIcon(GlassIcon());
    search->setIconSize(QSize(24, 24));
    search->setToolTip(Label(1113));
    list_ = new QTableWidget(0, 3, this);
    list_->setObjectName("1173");
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->setHorizontalHeaderLabels(
        {Str(app_text::IDS_COLUMN_FILE), Str(app_text::IDS_COLUMN_START), Str(app_text::IDS_COLUMN_END)});
    list_->setColumnWidth(0, 180);
    list_->setColumnWidth(1, 120);
    list_->setColumnWidth(2, 120);
    auto* openButton = new QPushButton(Label(1102), this);
    openButton->setObjectName("1102");
    openButton->setAutoDefault(false);

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(Label(kLabelType), this), 0, 0);
    form->addWidget(type_, 0, 1);
    form->addWidget(new QLabel(Label(kLabelText), this), 1, 0);
    form->addWidget(text_, 1, 1);
    form->addWidget(search, 0, 2, 2, 1, Qt::AlignCenter);
    form->addWidget(new QLabel(Label(kLabelFolder), this), 2, 0);
    form->addWidget(folder_, 2, 1);
    form->addWidget(browse, 2, 2);
    form->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(openButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(720, 460);

    connect(search, &QToolButton::clicked, this, &CFileSearchDlg::OnSearch);
    connect(browse, &QPushButton::clicked, this, &CFileSearchDlg::OnBrowse);
    connect(openButton, &QPushButton::clicked, this, &CFileSearchDlg::OnOpenFiles);
    connect(type_, &QComboBox::currentIndexChanged, this, &CFileSearchDlg::ResetColumns);
    // The index was set before the signal was connected, so the first column setup has to be
    // called by hand.
    ResetColumns();
}

// Empties the table along with changing its columns, since old rows would not fit the new search
// type. Going down to three columns discards the tag column, and only the first type adds it
// again.
void CFileSearchDlg::ResetColumns() {
    list_->setRowCount(0);
    list_->setColumnCount(3);
    if (type_->currentIndex() == 0) {
        list_->setColumnCount(4);
        list_->setHorizontalHeaderItem(3, new QTableWidgetItem(Str(kTextColumnTags)));
        list_->setColumnWidth(3, 1000);
    }
}

// The chosen folder is stored at once, before any search, and the constructor fills the field from
// that setting.
void CFileSearchDlg::OnBrowse() {
    const std::string chosen = pickFolder_(this);
    if (chosen.empty()) return;
    SaveSearchPath(chosen);
    folder_->setText(QString::fromStdString(chosen));
}

CFileSearchDlg::~CFileSearchDlg() {
    // The walk reaches this dialog through queued calls; none may come once it goes.
    job_->Stop();
}

bool CFileSearchDlg::Searching() const { return job_->Running(); }

// Both accept() and reject() end here, so closing the dialog in either way also asks a running
// walk to stop.
void CFileSearchDlg::done(int result) {
    job_->Cancel();
    QDialog::done(result);
}

// A press during a running walk is ignored. Old rows go before the input is checked, so a refused
// search leaves an empty list. A text of spaces only passes the empty test, yields no words and
// therefore lists every history file that carries tags.
void CFileSearchDlg::OnSearch() {
    if (Searching()) return;
    list_->setRowCount(0);
    const std::string text = text_->text().toStdString();
    if (text.empty()) {
        Warn(kTextEnterText);
        return;
    }
    const std::string root = SearchRoot(folder_->text().toStdString());
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    if (root.empty() || !std::filesystem::is_directory(root, error)) {
        Warn(kTextFolderMissing);
        return;
    }

    // Built at the first search and used again by later ones, so the cancel signal is connected
    // only once.
    if (progress_ == nullptr) {
        // The window appears only when the walk takes a while; until the walk
        // ends the search dialog takes no input.
        progress_ = new QProgressDialog(this);
        progress_->setObjectName("searchProgress");
        progress_->setWindowTitle(Label(0));
        // Equal minimum and maximum make Qt draw a busy bar, as the number of files is not known
        // beforehand.
        progress_->setRange(0, 0);
        progress_->setMinimumDuration(400);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumWidth(420);
        // With automatic reset on, a value equal to the maximum, here 0, would count as finished.
        // The window is instead hidden by the callback given to Start.
        progress_->setAutoReset(false);
        progress_->setAutoClose(false);
        connect(progress_, &QProgressDialog::canceled, job_, &ProgressJob::Cancel);
    }
    progress_->setLabelText(SearchingText(0, root));
    progress_->setValue(0);  // starts the clock of the minimum duration

    const std::vector<std::string> words = SearchWords(text);
    // The finds are moved into the queued call, so the walk and the window never share a list. The
    // call runs later in this dialog's event loop, which makes it the place where widgets may be
    // touched.
    const auto tell = [this](std::vector<SearchHit> hits, int examined, std::string folder) {
        QMetaObject::invokeMethod(
            this,
            [this, hits = std::move(hits), examined, folder = std::move(folder)] { ShowFound(hits, examined, folder); },
            Qt::QueuedConnection);
    };
    // Root, words and the step hook are copied in, so edits in the window during the walk do not
    // affect it. registry_ is still reached through `this` and must outlive the job.
    const auto work = [this, root, words, tell, beforeStep = beforeStep_](const std::atomic<bool>& cancel,
                                                                          const JobProgress&) {
        FileSearch walk(registry_, root, words);
        std::vector<SearchHit> hits;
        auto told = std::chrono::steady_clock::now();
        for (;;) {
            if (beforeStep) beforeStep();
            // The flag is read before each step, so after a cancel at most the step in progress,
            // up to 16 entries, is still completed.
            if (cancel || !walk.Step(kEntriesPerStep, &hits)) break;
            const auto now = std::chrono::steady_clock::now();
            // Finds gather over several steps until 100 ms have passed, which keeps a fast walk
            // from flooding the event queue.
            if (now - told < kReportEvery) continue;
            tell(std::move(hits), walk.FilesExamined(), walk.CurrentFolder());
            // A moved-from vector has no specified content; clearing it makes it empty for the
            // next round.
            hits.clear();
            told = now;
        }
        // What was found before a cancel is listed too.
        tell(std::move(hits), walk.FilesExamined(), std::string());
    };
    // The last argument runs when the job ends. It only resets and hides the progress window,
    // which is kept for the next search.
    job_->Start(work, {}, [this] {
        progress_->reset();
        progress_->hide();
    });
}

// Rows are added before the job's state is tested, because the last report may arrive after the
// job has ended. Its finds are then still listed, but the progress window is left alone so that it
// does not come back.
void CFileSearchDlg::ShowFound(const std::vector<SearchHit>& hits, int examined, const std::string& folder) {
    for (const SearchHit& hit : hits) {
        const int row = list_->rowCount();
        list_->insertRow(row);
        const std::string cells[4] = {hit.path, hit.firstTime, hit.lastTime, hit.tags};
        // Limited by the table's columns as well as by the four cells, since the tag column is
        // there only for the first search type.
        for (int column = 0; column < list_->columnCount() && column < 4; ++column) {
            list_->setItem(row, column, new QTableWidgetItem(QString::fromStdString(cells[column])));
        }
    }
    if (progress_ == nullptr || !Searching()) return;
    progress_->setLabelText(SearchingText(examined, folder));
    // A busy bar: each report moves it, and the first ones show the window
    // once the walk has taken its minimum duration.
    progress_->setValue(progress_->value() + 1);
}

void CFileSearchDlg::OnOpenFiles() {
    // The selection model gives rows in no promised order; the set sorts them, so files are opened
    // from top to bottom.
    std::set<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.insert(index.row());
    int opened = 0;
    {
        // The files refused are told together once all were tried.
        const views::OpenRefusalBatch batch;
        for (int row : rows) {
            const std::string path = list_->item(row, 0)->text().toStdString();
            // A file that is not opened is passed over and its path is not stored; the remaining
            // rows are still tried.
            if (!open_ || !open_(path)) continue;
            SaveLastDir(path);
            ++opened;
        }
    }
    // If nothing could be opened the dialog stays, with its list intact, for another choice.
    if (opened > 0) accept();
}

}  // namespace tools::search
