/*
 * A timer on the window's thread moves waiting frames from the shared queue into the table, then
 * tells the model how the table changed so that the view follows. The model keeps no rows of its
 * own, so code that changes the table first notes its row and drop counts and hands both to
 * Refresh. An export works on a copy of the rows in its own thread and reports back through the
 * event loop. The stop flag and the join keep that thread from outliving the window.
 */
#include "devices/monitor/monitor_dialog.h"

#include <QColor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "devices/upload/device_tool_texts.h"
#include "modbus_r.h"
#include "settings/config_settings.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"

namespace devices {
namespace {

QString Text(int control) { return QString::fromStdString(app_text::DialogText(IDD_MONITOR, control)); }

// The column order is shared by these titles, the widths below, the texts in data() and the fields
// of the CSV export. A new column has to be added to all of them, along with the literal column
// counts in this class.
constexpr int kColumnTitles[] = {IDS_COLUMN_NUMBER, IDS_COLUMN_TIME, IDS_COLUMN_STATE, IDS_COLUMN_DATA};
constexpr int kColumnWidths[] = {50, 180, 110, 500};
constexpr int kPollMs = 50;

}  // namespace

int MonitorModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.Rows().size());
}

int MonitorModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 4; }

QVariant MonitorModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= table_.Rows().size()) return {};
    const MonitorRow& row = table_.Rows()[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: {
            const std::string* texts[] = {&row.number, &row.line.time, &row.line.state, &row.line.data};
            return QString::fromStdString(*texts[index.column()]);
        }
        case Qt::ForegroundRole: return QColor(Qt::black);
        case Qt::BackgroundRole: return row.line.sent ? QColor(225, 162, 252) : QColor(216, 211, 198);
        default: return {};
    }
}

QVariant MonitorModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3) return {};
    return QString::fromStdString(ToolText(kColumnTitles[section]));
}

void MonitorModel::Refresh(size_t shown, size_t dropped) {
    const size_t now = table_.Rows().size();
    // Rows dropped at the front shift the ones behind them, so the old indexes no longer fit and
    // the model is reset. The count alone can hide this: 100 rows shown, 5 added and 5 dropped
    // leaves 100 again, and only the drop count tells.
    if (now < shown || table_.Dropped() != dropped) {
        beginResetModel();
        endResetModel();
    } else if (now > shown) {
        // The last index is inclusive: going from 10 rows to 13 announces rows 10 to 12.
        beginInsertRows({}, static_cast<int>(shown), static_cast<int>(now) - 1);
        endInsertRows();
    }
}

// queue_ is declared before table_, so it already holds the queue when the table takes its share
// of it.
CMonitorDlg::CMonitorDlg(QWidget* parent) : QDialog(parent), queue_(std::make_shared<TrafficQueue>()), table_(queue_) {
    setObjectName(QString::number(IDD_MONITOR));
    setWindowTitle(Text(0));
    model_ = new MonitorModel(table_, this);
    view_ = new QTableView(this);
    view_->setObjectName(QString::number(IDC_FRAME_LIST));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setShowGrid(true);
    view_->verticalHeader()->setVisible(false);
    view_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    for (int c = 0; c < 4; ++c) view_->setColumnWidth(c, kColumnWidths[c]);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setMinimumSize(800, 400);

    const auto button = [this](int id, QStyle::StandardPixmap icon) {
        auto* b = new QPushButton(style()->standardIcon(icon), QString(), this);
        b->setObjectName(QString::number(id));
        b->setToolTip(Text(id));
        return b;
    };
    start_ = button(IDC_MONITOR_START, QStyle::SP_MediaPlay);
    pause_ = button(IDC_MONITOR_PAUSE, QStyle::SP_MediaPause);
    stop_ = button(IDC_MONITOR_STOP, QStyle::SP_MediaStop);
    export_ = new QPushButton(Text(IDC_EXPORT), this);
    export_->setObjectName(QString::number(IDC_EXPORT));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {start_, pause_, stop_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(export_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);

    connect(start_, &QPushButton::clicked, this, [this] {
        // Both counts must be read before Start, which empties the table after a stop: 40 rows
        // shown and none left makes Refresh reset the model. From a pause the rows stay and
        // Refresh finds nothing to do.
        const size_t shown = table_.Rows().size();
        const size_t dropped = table_.Dropped();
        table_.Start();
        model_->Refresh(shown, dropped);
        follow_ = true;
        SetRunButtons();
    });
    connect(pause_, &QPushButton::clicked, this, [this] {
        table_.Pause();
        SetRunButtons();
    });
    connect(stop_, &QPushButton::clicked, this, [this] {
        table_.Stop();
        SetRunButtons();
    });
    connect(export_, &QPushButton::clicked, this, [this] {
        const std::string path = AskExportPath();
        if (!path.empty()) ExportTo(path);
    });
    // A click on a row holds the view where it is; scrolling to the bottom follows again.
    connect(view_, &QTableView::clicked, this, [this] { follow_ = false; });
    // New rows raise the maximum without moving the value, so a held view stays held until the bar
    // itself reaches the bottom.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == view_->verticalScrollBar()->maximum()) follow_ = true;
    });

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &CMonitorDlg::Poll);
    poll_->start();
    SetRunButtons();
    // Frames may arrive from here on, though the table starts out stopped. Each Poll then empties
    // the queue and discards its lines until start is pressed.
    CModbusR::SetTrafficObserver(queue_);
}

CMonitorDlg::~CMonitorDlg() {
    // The worker uses this object's members, so it has to be joined before they are destroyed;
    // destroying a joinable std::thread would also end the program. A result still queued for the
    // window goes with it, so closing during an export shows no message.
    CModbusR::SetTrafficObserver(nullptr);
    StopExport();
}

std::string CMonitorDlg::AskExportPath() {
    QFileDialog dialog(this, QString::fromStdString(ToolText(IDS_MONITOR_EXPORT)),
                       QString::fromStdString(GetLastFolder()), QStringLiteral("CSV(*.csv)"));
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one: "frames" becomes "frames.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(QStringLiteral("Untitled01.csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front().toStdString();
}

void CMonitorDlg::SetRunButtons() {
    // Paused and stopped give the same buttons: start alone is enabled, so a paused run has to be
    // started again before the stop button can be used.
    const bool running = table_.State() == MonitorState::Running;
    start_->setEnabled(!running);
    pause_->setEnabled(running);
    stop_->setEnabled(running);
}

void CMonitorDlg::Poll() {
    const size_t shown = table_.Rows().size();
    const size_t dropped = table_.Dropped();
    // Without new rows the model and the scroll position are left alone.
    if (table_.Poll() == 0) return;
    model_->Refresh(shown, dropped);
    if (follow_) view_->scrollToBottom();
}

void CMonitorDlg::ExportTo(const std::string& path) {
    // exporting_ stays set until ExportDone has run on this thread, so a second request is ignored
    // even when the worker has finished but its result is still waiting in the event loop.
    if (exporting_) return;
    StopExport();
    exporting_ = true;
    export_->setEnabled(false);
    // This must come after StopExport, which sets the flag; left set, it would end the new export
    // at its first row.
    stopExport_ = false;
    std::vector<std::string> header;
    for (int title : kColumnTitles) header.push_back(ToolText(title));
    // The export writes what the table held when it was asked for, while the
    // table goes on growing here.
    exporter_ = std::thread([this, path, header = std::move(header), rows = table_.Rows(), before = beforeExport_] {
        if (before) before(stopExport_);
        const ExportResult result = ExportMonitorCsv(path, header, rows, stopExport_);
        // Queued, so that ExportDone runs on the window's thread. Called directly it would run on
        // the worker, which cannot join itself.
        QMetaObject::invokeMethod(
            this, [this, result] { ExportDone(result); }, Qt::QueuedConnection);
    });
}

void CMonitorDlg::ExportDone(ExportResult result) {
    // The worker may still be leaving its function, so this wait is short. It also leaves
    // exporter_ free for the next export, since assigning to a joinable std::thread ends the
    // program.
    StopExport();
    exporting_ = false;
    export_->setEnabled(true);
    const std::string caption = app_text::LoadString(app_text::IDS_NOTE);
    switch (result) {
        case ExportResult::Written: app_text::UserPrompt().Inform(ToolText(IDS_EXPORT_DONE), caption); break;
        case ExportResult::InUse: app_text::UserPrompt().Warn(ToolText(IDS_FILE_IN_USE), caption); break;
        case ExportResult::Failed: app_text::UserPrompt().Warn(ToolText(IDS_EXPORT_FAILED), caption); break;
        case ExportResult::Stopped: break;
    }
    emit exportFinished(static_cast<int>(result));
}

void CMonitorDlg::StopExport() {
    // Setting the flag before the join makes a running export end at its next row instead of
    // writing the rest.
    stopExport_ = true;
    if (exporter_.joinable()) exporter_.join();
}

}  // namespace devices
