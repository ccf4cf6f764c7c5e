#pragma once
// The history upload dialog over HistoryUpload: the instrument's file list,
// ticks, the time range of a single file, the upload on a worker thread with
// its progress bar and cancel, and the summary. Listing and uploading run on
// one worker thread at a time; its reports reach the widgets as queued calls,
// and the dialog joins the thread before it goes. Only idle or configured
// ports are offered.
#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "acquisition/analyzer_registry.h"
#include "acquisition/port_list.h"
#include "devices/upload/history_upload.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class QTimer;
class QTreeWidget;

namespace devices {

struct UploadContext {
    const acquisition::CModuleList* ports = nullptr;
    bool multiDevice = true;
    // The main frame's way to open an uploaded file (an owned copy of the path).
    std::function<void(const std::string&)> openFile;
    const acquisition::CAnalyzerRegistry* registry = &acquisition::g_AnalyzerRegistry();
};

class CComupDlg : public QDialog {
    Q_OBJECT
public:
    // `showChoice` 1 shows the port and instrument boxes; a negative port id
    // takes the first offered port and its first instrument.
    CComupDlg(int showChoice, int portId, int instrumentId, UploadContext context, QWidget* parent = nullptr);
    ~CComupDlg() override;

    // A listing or an upload is running.
    bool Busy() const { return listing_ || uploading_; }
    // Starts reading the file list (the first showing does it too).
    void StartListing();
    // Starts uploading the ticked rows.
    void StartUpload();
    // Escape and the close button: refused while a listing or upload runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class RowReporter;

    void FillPorts(int portId, int instrumentId);
    void FillInstruments(int instrumentId);
    void ChooseInstrument();
    void SetWorking(bool working);
    void ListingDone(ListOutcome outcome);
    void UploadDone(RunOutcome outcome);
    void SetRowStatus(int row, RowStatus status);
    void TicksChanged();
    // The pickers and the range's limits as no file gives them: now.
    void ClearRange();
    void SetPickers(int64_t from, int64_t to);
    int64_t PickedFrom() const;
    int64_t PickedTo() const;
    std::string UploadFolder() const;
    // "打开文件夹": the upload folder, made when missing, in the desktop's file
    // manager; a folder that cannot be made or shown is told with its path.
    void OpenUploadFolder();
    bool RefuseClose();
    void JoinWorker();

    const int showChoice_;
    UploadContext context_;
    std::shared_ptr<HistoryUpload> upload_;
    // The port and instrument chosen in the boxes; -1 for none.
    int portId_ = -1;
    int instrumentId_ = -1;
    std::string portName_;
    std::string instrumentName_;
    std::thread worker_;
    bool listing_ = false;
    bool uploading_ = false;
    bool listedOnce_ = false;
    bool singleFile_ = false;
    std::vector<RowStatus> statuses_;

    QComboBox* ports_ = nullptr;
    QComboBox* instruments_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLabel* rangeText_ = nullptr;
    QDateEdit* startDate_ = nullptr;
    QTimeEdit* startTime_ = nullptr;
    QDateEdit* endDate_ = nullptr;
    QTimeEdit* endTime_ = nullptr;
    QPushButton* toStart_ = nullptr;
    QPushButton* toEnd_ = nullptr;
    QPushButton* uploadButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* tickAll_ = nullptr;
    QPushButton* invert_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QCheckBox* openAfter_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QTimer* progressTimer_ = nullptr;
    int64_t limitFrom_ = 0;
    int64_t limitTo_ = 0;
};

}  // namespace devices
