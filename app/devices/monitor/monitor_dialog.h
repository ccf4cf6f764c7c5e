#pragma once
// The communication monitor window: while it exists, every frame of every
// link reaches its queue; start, pause and stop decide what becomes rows of
// the table (send rows and receive rows in their own colours), and the export
// writes the table as a CSV file on a worker thread, which the window stops
// and joins before it goes. Modeless; the main frame keeps at most one.
#include <QAbstractTableModel>
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "devices/monitor/monitor_table.h"

class QPushButton;
class QTableView;
class QTimer;

namespace devices {

class MonitorModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MonitorModel(const MonitorTable& table, QObject* parent = nullptr)
        : QAbstractTableModel(parent), table_(table) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The table changed: rows were added after `shown` rows, or the table was
    // emptied or dropped rows at its front since `dropped`.
    void Refresh(size_t shown, size_t dropped);

private:
    const MonitorTable& table_;
};

class CMonitorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMonitorDlg(QWidget* parent = nullptr);
    ~CMonitorDlg() override;

    const MonitorTable& Table() const { return table_; }
    // Where the links report while the window exists.
    TrafficQueue& Queue() { return *queue_; }
    // Takes what the links reported (the timer does it every 50 ms).
    void Poll();
    // Writes the table to `path` on the worker thread (the export button asks
    // for the path first).
    void ExportTo(const std::string& path);
    bool Exporting() const { return exporting_; }
    // Called on the export's thread before it writes, with the flag that
    // stops it: a test holds an export there, to stop it while it runs.
    void SetBeforeExport(std::function<void(const std::atomic<bool>& stop)> hook) { beforeExport_ = std::move(hook); }

signals:
    void exportFinished(int result);

private:
    // The save dialog of the export: the program's own title, starting where
    // the program's other save dialogs start. Empty when cancelled.
    std::string AskExportPath();
    void SetRunButtons();
    void ExportDone(ExportResult result);
    void StopExport();

    std::shared_ptr<TrafficQueue> queue_;
    MonitorTable table_;
    MonitorModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* export_ = nullptr;
    QTimer* poll_ = nullptr;
    bool follow_ = true;
    bool exporting_ = false;
    std::atomic<bool> stopExport_{false};
    std::function<void(const std::atomic<bool>& stop)> beforeExport_;
    std::thread exporter_;
};

}  // namespace devices
