/*
 * Answers the engine's calls from values a test sets beforehand and records the calls in counters
 * and lists that the test reads afterwards. RunUntil, and RunFor through it, turns elapsed real
 * time into Advance calls on the calling thread, while WaitUntil and the connect progress only
 * sleep. Hooks run inside the call that triggers them, so whatever a hook does is done before that
 * call goes on.
 */
#include "test_host.h"

#include <chrono>
#include <thread>

#include "acquisition/instrument.h"
#include "acquisition/port.h"

namespace acquisition_test {

using Clock = std::chrono::steady_clock;

void TestHost::Post(acquisition::Notice notice) {
    if (notice == acquisition::Notice::DeviceListChanged) ++deviceListNotices;
    if (notice == acquisition::Notice::LiveValues) ++liveValueNotices;
    // Read on the window thread only, where the test sets it.
    if (std::this_thread::get_id() == windowThread_ && whenPostedOnWindowThread) whenPostedOnWindowThread();
}

void TestHost::RunConnectProgress(acquisition::CQZModule& port, acquisition::CQZEquip& instrument) {
    ++progressWindows;
    // A cancel returns at once with the flag set and does not wait for the port to finish
    // connecting.
    if (cancelConnect) {
        instrument._bCancel = 1;
        return;
    }
    while (port.Connecting()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

acquisition::ILiveDocument* TestHost::OpenLiveDocument(acquisition::CQZEquip&) {
    ++liveDocumentsOpened;
    return &document_;
}

void TestHost::CloseLiveDocument(acquisition::CQZEquip&, acquisition::ILiveDocument*) { ++liveDocumentsClosed; }

void TestHost::WaitForSaves(acquisition::SaveProgress& saves) {
    // Counted before the hook and the wait, so the second number shows how many saves were
    // finished when the stop began waiting.
    savesWaited.push_back({saves.Total(), saves.Finished()});
    if (whileSaving) whileSaving();
    saves.Wait();
}

std::string TestHost::AskHistoryPath(const std::string& defaultName, const std::string&) {
    askedDefaultName = defaultName;
    return chosenPath;
}

std::string TestHost::ChooseFolderAfterFailedStop(const std::vector<acquisition::FailedSave>& failures) {
    toldAtStop.push_back(failures);
    // Runs before the check for an empty queue, so the hook can still add the folder that answers
    // this question.
    if (whenToldAtStop) whenToldAtStop();
    if (otherFolders.empty()) return {};
    std::string folder = otherFolders.front();
    otherFolders.pop_front();
    return folder;
}

void TestHost::SaveFailedMeanwhile(int portId, int instrumentId, const std::string&,
                                   const acquisition::SaveOutcome& outcome) {
    const std::lock_guard lock(meanwhileMutex_);
    meanwhile_.push_back({portId, instrumentId, outcome});
}

std::vector<TestHost::Meanwhile> TestHost::FailedMeanwhile() const {
    // The copy is made under the lock, so the caller can walk it while other threads report more
    // failures.
    const std::lock_guard lock(meanwhileMutex_);
    return meanwhile_;
}

void TestHost::RunFor(int ms) {
    RunUntil([] { return false; }, ms);
}

bool TestHost::RunUntil(const std::function<bool()>& condition, int ms) {
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    for (;;) {
        if (condition()) return true;
        const Clock::time_point current = Clock::now();
        if (current - start >= std::chrono::milliseconds(ms)) return false;
        timers.Advance(std::chrono::duration_cast<std::chrono::milliseconds>(current - last).count());
        // Moves on by the whole milliseconds passed to the timers, not to the current time. After
        // 2.7 ms the timers get 2 and the remaining 0.7 counts in the next turn; otherwise they
        // would fall behind the real clock.
        last += std::chrono::duration_cast<std::chrono::milliseconds>(current - last);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool TestHost::WaitUntil(const std::function<bool()>& condition, int ms) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace acquisition_test
