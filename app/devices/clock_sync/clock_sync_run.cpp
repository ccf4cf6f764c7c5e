#include "devices/clock_sync/clock_sync_run.h"

#include <QProgressDialog>
#include <QTimer>

#include "devices/upload/device_tool_texts.h"
#include "text/common_texts.h"

namespace devices {

ClockSyncRun::ClockSyncRun(ClockSyncPlan plan, ClockSyncProgress progress,
                           const acquisition::CAnalyzerRegistry& registry)
    : plan_(std::move(plan)), progress_(std::move(progress)) {
    // What the worker tells is queued to `receiver_`, so it reaches this
    // thread in order, and nothing of it after the run is gone.
    worker_ = std::thread([this, &registry] {
        const ClockSyncProgress tell = [this](int done, int total) {
            QMetaObject::invokeMethod(
                &receiver_, [this, done, total] { progress_(done, total); }, Qt::QueuedConnection);
        };
        outcome_ = RunClockSync(plan_, progress_ ? tell : ClockSyncProgress(), &stop_, registry);
        QMetaObject::invokeMethod(
            &receiver_,
            [this] {
                ended_ = true;
                if (loop_) loop_->quit();
            },
            Qt::QueuedConnection);
    });
}

ClockSyncRun::~ClockSyncRun() {
    stop_.Stop();
    if (worker_.joinable()) worker_.join();
}

ClockSyncOutcome ClockSyncRun::Finish() {
    if (!ended_) stop_.Stop();
    if (worker_.joinable()) worker_.join();
    return outcome_;
}

bool ClockSyncRun::Wait(QEventLoop::ProcessEventsFlags flags, std::optional<std::chrono::milliseconds> limit) {
    if (ended_) return true;
    QEventLoop loop;
    QTimer timer;
    if (limit) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(*limit);
    }
    loop_ = &loop;
    loop.exec(flags);
    loop_ = nullptr;
    return ended_;
}

ClockSyncOutcome SyncClockWaiting(const acquisition::CModuleList& ports, int portId, int instrumentId, QWidget* parent,
                                  const acquisition::CAnalyzerRegistry& registry) {
    // An instrument that answers is set within this; no window flashes for it.
    constexpr std::chrono::milliseconds kShowAfter(400);
    ClockSyncRun run(PlanClockSync(ports, portId, instrumentId), {}, registry);
    // Meanwhile the window takes no input, as it took none before it waited.
    if (run.Wait(QEventLoop::ExcludeUserInputEvents, kShowAfter)) return run.Finish();
    const auto text = [](int control) { return QString::fromStdString(app_text::DialogText(IDD_TIME_SYNC, control)); };
    QProgressDialog waiting(QString(), text(app_text::IDCANCEL_BUTTON), 0, 0, parent);
    waiting.setObjectName("clockSyncWaiting");
    waiting.setWindowTitle(text(0));
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setMinimumDuration(0);
    // 取消, Escape and the close button.
    QObject::connect(&waiting, &QProgressDialog::canceled, [&run] { run.Stop(); });
    waiting.show();
    run.Wait(QEventLoop::AllEvents);
    return run.Finish();
}

}  // namespace devices
