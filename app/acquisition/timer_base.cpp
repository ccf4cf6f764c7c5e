/*
 * Keeps two maps in step: one leads from a system timer to its owner and logical id, the other
 * back. Start and Stop change both together, and Dispatch trusts the first to tell a live expiry
 * from a stale one.
 */
#include "acquisition/timer_base.h"

#include <limits>
#include <vector>

namespace acquisition {

void TimerService::Start(CMyTimer& owner, int logicalId, unsigned periodMs) {
    // A restart gets a new system id, so an expiry still queued under the old one finds no entry.
    Stop(owner, logicalId);
    const int64_t systemId = StartSystemTimer(periodMs);
    owners_[systemId] = Entry{&owner, logicalId, periodMs};
    systemIds_[{&owner, logicalId}] = systemId;
}

bool TimerService::Stop(CMyTimer& owner, int logicalId) {
    const auto found = systemIds_.find({&owner, logicalId});
    if (found == systemIds_.end()) return false;
    const int64_t systemId = found->second;
    systemIds_.erase(found);
    owners_.erase(systemId);
    StopSystemTimer(systemId);
    return true;
}

void TimerService::StopAll(CMyTimer& owner) {
    std::vector<int> ids;
    // Keys sort by owner first, so one owner's ids lie side by side from the smallest int on. They
    // are collected before stopping because Stop erases from this map and would invalidate the
    // iterator.
    for (auto it = systemIds_.lower_bound({&owner, std::numeric_limits<int>::min()});
         it != systemIds_.end() && it->first.first == &owner; ++it) {
        ids.push_back(it->first.second);
    }
    for (int id : ids) Stop(owner, id);
}

bool TimerService::Running(const CMyTimer& owner, int logicalId) const {
    return systemIds_.count({&owner, logicalId}) != 0;
}

unsigned TimerService::Period(const CMyTimer& owner, int logicalId) const {
    const auto found = systemIds_.find({&owner, logicalId});
    return found == systemIds_.end() ? 0 : owners_.at(found->second).periodMs;
}

void TimerService::Dispatch(int64_t systemId) {
    const auto found = owners_.find(systemId);
    if (found == owners_.end()) return;
    // OnTimer may stop or restart timers, this one included: nothing of the
    // map is used after the call.
    const Entry entry = found->second;
    entry.owner->OnTimer(entry.logicalId);
}

CMyTimer::~CMyTimer() { timers_.StopAll(*this); }

}  // namespace acquisition
