#pragma once
// CStatDlg (352, "统计"): the statistics of the open history file over a
// time range. Each of its four groups computes one kind for its channel
// choice ("所有通道" or one shown channel); the run goes on a worker thread
// of the dialog's own while the progress bar moves, and the dialog's cancel
// button, which reads "停止" meanwhile, stops it (closing the dialog stops it
// too and waits for the thread). The result fills the list; "复制" puts it on
// the clipboard as text and "打印" opens its printout in the preview.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "tools/job/progress_job.h"
#include "tools/statistics/statistics_table.h"
#include "views/print/print_command.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace statistics {

class CStatDlg : public QDialog {
    Q_OBJECT
public:
    explicit CStatDlg(QWidget* parent = nullptr);
    ~CStatDlg() override;

    // Keeps the data (a null one changes nothing), shows the file's range and
    // offers its shown channels in the four channel boxes.
    void SetDataManager(std::shared_ptr<acquisition::CDataManager> data);
    // The range to compute over, as handed (not ordered).
    void SetRange(int64_t start, int64_t end);

    // How "打印" shows the printout; the program's preview unless a test sets
    // its own.
    using PreviewOpener =
        std::function<bool(QWidget* owner, views::print::PrintMode mode, int pages, const views::print::PrintPages&)>;
    void SetPreviewOpener(PreviewOpener open) { openPreview_ = std::move(open); }

    void Compute(StatKind kind);
    void OnCopy();
    void OnPrint();
    // Stops a run; the dialog stays.
    void OnStopRun();

    bool Running() const { return job_->Running(); }
    // The result shown (its rows empty after a refused or stopped run).
    const StatTable& Table() const { return table_; }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildChannelChoices();
    void ShowTable(const StatTable& table);
    void SetRunning(bool running);
    void OnFinished(StatKind kind, LimitColumns limits, int onlyChannel, const StatOutcome& outcome);
    int64_t StartTime() const;
    int64_t EndTime() const;
    QComboBox* ChannelBox(StatKind kind) const;

    std::shared_ptr<acquisition::CDataManager> data_;
    std::vector<int> choices_;  // the channel of box item i + 1
    QComboBox* peakChannel_;
    QComboBox* mktChannel_;
    QComboBox* limitChannel_;
    QComboBox* pulseChannel_;
    QCheckBox* upperBox_;
    QCheckBox* lowerBox_;
    QLineEdit* upper_;
    QLineEdit* lower_;
    QLineEdit* pulseHigh_;
    QLineEdit* pulseLow_;
    QDateTimeEdit* startDate_;
    QDateTimeEdit* startTime_;
    QDateTimeEdit* endDate_;
    QDateTimeEdit* endTime_;
    QLabel* range_;
    QTableWidget* list_;
    QProgressBar* progress_;
    std::vector<QPushButton*> computeButtons_;
    QPushButton* copy_;
    QPushButton* print_;
    QPushButton* ok_;
    QPushButton* cancel_;

    StatTable table_;
    int64_t runStart_ = 0;  // the range of the result
    int64_t runEnd_ = 0;
    PreviewOpener openPreview_;
    tools::ProgressJob* job_;
};

// The history view's statistics command: the dialog over the data and the
// range a..b of the current page, run modally over `parent`.
void RunStatisticsDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data, int64_t a, int64_t b);

}  // namespace statistics
