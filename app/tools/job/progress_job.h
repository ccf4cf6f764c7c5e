#pragma once
// Long work of a tool window (statistics, export, splicing, the report's
// export) on a worker thread of its own, while the window thread goes on
// serving the user: the work reports how far it is, the window thread is told
// in queued calls (only when the shown step changes), a cancel flag asks the
// work to stop, and the thread is always joined before the job is gone, so a
// window closed during a run never leaves a thread behind that reaches it.
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

class QWidget;

namespace tools {

// How far the work is: `done` of `total` steps (a total of 0 counts as none done).
using JobProgress = std::function<void(uint64_t done, uint64_t total)>;
// The work: runs on the worker thread, reads `cancel` between its steps and
// reports through `progress`; its result goes wherever the caller's function
// puts it (the finished call on the window thread may read it).
using JobWork = std::function<void(const std::atomic<bool>& cancel, const JobProgress& progress)>;

class ProgressJob : public QObject {
    Q_OBJECT
public:
    // The number of steps the progress is told in.
    static constexpr int kSteps = 1000;

    explicit ProgressJob(QObject* parent = nullptr);
    // Cancels a run and waits for its thread.
    ~ProgressJob() override;

    // Starts `work` unless a run goes on (then false). `onProgress` gets the
    // step reached (0 to kSteps) and `onFinished` is called once the thread
    // has ended, both on the window thread and neither after the job is gone.
    bool Start(JobWork work, std::function<void(int step)> onProgress, std::function<void()> onFinished);
    // Asks the work to stop; it ends at its next check.
    void Cancel() { cancel_ = true; }
    // Cancels and waits for the thread (closing a window); the finished call
    // still comes on the window thread.
    void Stop();
    bool Running() const { return worker_.joinable(); }

private:
    void Finish(uint64_t run);

    std::atomic<bool> cancel_{false};
    uint64_t run_ = 0;  // the run whose finished call is awaited
    std::thread worker_;
    std::function<void()> onFinished_;
};

// Runs `work` under a window-modal progress dialog over `owner` and returns
// once it has ended; the window thread serves events meanwhile, and the
// dialog's cancel button (or its close box) asks the work to stop.
void RunUnderProgressDialog(QWidget* owner, const QString& title, const QString& label, const QString& cancelText,
                            JobWork work);

}  // namespace tools
