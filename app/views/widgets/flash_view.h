#pragma once
// The base of the charts that can follow the newest record of live data: the
// follow switch, and logical timers numbered by their owner whose expiry calls
// OnTimer with that number on the user-interface thread.
#include <QTimer>
#include <map>
#include <memory>

class CFlashView {
public:
    CFlashView() = default;
    virtual ~CFlashView() = default;
    CFlashView(const CFlashView&) = delete;
    CFlashView& operator=(const CFlashView&) = delete;

    bool Following() const { return *m_bFollow; }
    void SetFollowing(bool follow) { *m_bFollow = follow; }

    // Starts (or restarts) logical timer `id` with a period in milliseconds.
    void SetTimer(int id, unsigned periodMs);
    // Stops timer `id`; false when it was not running.
    bool KillTimer(int id);

protected:
    // The follow switch lives in the chart's logic; the chart binds it as it
    // is made.
    void BindFollow(bool& follow) { m_bFollow = &follow; }
    virtual void OnTimer(int id);

private:
    bool m_ownFollow = true;
    bool* m_bFollow = &m_ownFollow;
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};
