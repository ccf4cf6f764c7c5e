#pragma once
// CExcelDlg (334): the modeless spreadsheet export of the history view. It
// checks the range and the step, asks where to save, and runs the export on a
// worker thread of its own while it shows the progress; "取消" stops the run
// (the dialog stays open), closing the dialog stops it and waits for the
// thread before the dialog goes. The thread reaches the dialog only through
// queued calls, which are dropped once the dialog is gone.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "tools/export/history_export.h"
#include "tools/job/progress_job.h"

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace sheet_export {

class CExcelDlg : public QDialog {
    Q_OBJECT
public:
    explicit CExcelDlg(QWidget* parent = nullptr);
    ~CExcelDlg() override;

    // Keeps the data and shows its first and last record time; null changes
    // nothing.
    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // The earlier time becomes the start, the later one the end.
    void SetRange(int64_t a, int64_t b);

    // Where the workbook goes: asked of the user unless a test sets its own
    // chooser (an empty path cancels). The completion message likewise.
    void SetPathChooser(std::function<std::string(QWidget* owner)> chooser) { choosePath_ = std::move(chooser); }
    void SetInformer(std::function<void(QWidget* owner, const std::string& text)> inform) {
        inform_ = std::move(inform);
    }

    bool Exporting() const { return job_->Running(); }
    // The outcome of the last run that ended.
    const ExportOutcome& LastOutcome() const { return outcome_; }

    void OnExport();
    void OnCancelExport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnFirstTime();
    void OnLastTime();
    void OnFinished(ExportOutcome outcome);
    int64_t StartTime() const;
    int64_t EndTime() const;
    std::string AskPath();

    std::shared_ptr<acquisition::CDataManager> data_;
    QPushButton* first_;
    QPushButton* last_;
    QPushButton* export_;
    QPushButton* cancel_;
    QLineEdit* interval_;
    QComboBox* format_;
    QDateTimeEdit* startDate_;
    QDateTimeEdit* startTime_;
    QDateTimeEdit* endDate_;
    QDateTimeEdit* endTime_;
    QLabel* range_;
    QProgressBar* progress_;

    std::function<std::string(QWidget*)> choosePath_;
    std::function<void(QWidget*, const std::string&)> inform_;
    ExportOutcome outcome_;
    tools::ProgressJob* job_;
};

// The view's export command: a new dialog over the data with the range a..b
// (either order), shown beside `parent` and deleted when it is closed.
CExcelDlg* OpenExcelExport(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b);

}  // namespace sheet_export
