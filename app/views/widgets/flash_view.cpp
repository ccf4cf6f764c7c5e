/*
 * Keeps one QTimer per number in a map that owns them, so erasing an entry, restarting it or
 * destroying the object stops its timer.
 */
#include "views/widgets/flash_view.h"

void CFlashView::SetTimer(int id, unsigned periodMs) {
    KillTimer(id);
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(static_cast<int>(periodMs));
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] { OnTimer(id); });
    timer->start();
    m_timers[id] = std::move(timer);
}

bool CFlashView::KillTimer(int id) { return m_timers.erase(id) != 0; }

void CFlashView::OnTimer(int) {}
