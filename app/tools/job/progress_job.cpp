/*
 * Runs one piece of work at a time on a worker thread and passes its progress and its end to the
 * job's own thread as queued calls. Start numbers the run and launches the thread; once the work
 * returns, Finish is queued, joins the thread and makes the finished call. The run number lets
 * Finish ignore the end of a run that a newer one has replaced. RunUnderProgressDialog joins such
 * a job to a dialog and a local event loop.
 */
#include "tools/job/progress_job.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <algorithm>

namespace tools {

ProgressJob::ProgressJob(QObject* parent) : QObject(parent) {}

// Progress and finish calls still queued have this object as their receiver, so Qt drops them when
// it is destroyed.
ProgressJob::~ProgressJob() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

bool ProgressJob::Start(JobWork work, std::function<void(int step)> onProgress, std::function<void()> onFinished) {
    // A thread that has ended but is not yet joined still counts as running, so a new run has to
    // wait for Finish or Stop.
    if (Running()) return false;
    cancel_ = false;
    onFinished_ = std::move(onFinished);
    worker_ = std::thread([this, run = ++run_, work = std::move(work), onProgress = std::move(onProgress)] {
        int shown = -1;
        const JobProgress progress = [this, &shown, &onProgress](uint64_t done, uint64_t total) {
            // For 1 of 4 done this is 1 * 1000 / 4 = 250; a `done` beyond `total` stays at 1000.
            const int step = total == 0 ? 0 : static_cast<int>(std::min(done, total) * kSteps / total);
            if (step == shown || !onProgress) return;
            shown = step;
            QMetaObject::invokeMethod(
                this, [onProgress, step] { onProgress(step); }, Qt::QueuedConnection);
        };
        work(cancel_, progress);
        QMetaObject::invokeMethod(
            this, [this, run] { Finish(run); }, Qt::QueuedConnection);
    });
    return true;
}

void ProgressJob::Stop() {
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
}

void ProgressJob::Finish(uint64_t run) {
    // A run stopped and followed by another one tells nothing of its own end.
    if (run != run_) return;
    if (worker_.joinable()) worker_.join();
    // A new run may be started from the finished call.
    const std::function<void()> finished = std::move(onFinished_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    onFinished_ = nullptr;
    if (finished) finished();
}

void RunUnderProgressDialog(QWidget* owner, const QString& title, const QString& label, const QString& cancelText,
                            JobWork work) {
    QProgressDialog window(label, cancelText, 0, ProgressJob::kSteps, owner);
    window.setWindowTitle(title);
    window.setWindowModality(Qt::WindowModal);
    window.setMinimumDuration(300);
    // Otherwise reaching the last step would reset and hide the dialog while the work may still be
    // finishing.
    window.setAutoReset(false);
    window.setAutoClose(false);
    window.setValue(0);
    QEventLoop loop;
    // Declared after the dialog and the loop and so destroyed before them, as its callbacks refer
    // to both.
    ProgressJob job;
    QObject::connect(&window, &QProgressDialog::canceled, &job, [&job] { job.Cancel(); });
    job.Start(
        std::move(work), [&window](int step) { window.setValue(step); }, [&loop] { loop.quit(); });
    // The end comes as a queued call, so even work that returns at once cannot quit the loop
    // before it runs.
    loop.exec();
    window.reset();
}

}  // namespace tools
