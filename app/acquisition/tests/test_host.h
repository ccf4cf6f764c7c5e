#pragma once
// The acquisition engine's host in tests: timers on a hand-advanced clock
// (which RunFor also drives from the real clock, for tests with a simulated
// instrument), a fixed time for file names, counted notices, and answers the
// test chooses for the windows' questions.
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "acquisition/engine_host.h"
#include "manual_timers.h"

namespace acquisition_test {

class TestHost final : public acquisition::EngineHost {
public:
    TestHost(const acquisition::CAnalyzerRegistry& registry, bool multiDevice)
        : registry_(registry), multiDevice_(multiDevice) {}

    acquisition::TimerService& Timers() override { return timers; }
    const acquisition::CAnalyzerRegistry& Registry() const override { return registry_; }
    int64_t Now() const override { return now; }
    bool MultiDevice() const override { return multiDevice_; }
    void Post(acquisition::Notice notice) override;
    void RunConnectProgress(acquisition::CQZModule& port, acquisition::CQZEquip& instrument) override;
    acquisition::ILiveDocument* OpenLiveDocument(acquisition::CQZEquip& instrument) override;
    void CloseLiveDocument(acquisition::CQZEquip& instrument, acquisition::ILiveDocument* document) override;
    void WaitForSaves(acquisition::SaveProgress& saves) override;
    std::string AskHistoryPath(const std::string& defaultName, const std::string& extension) override;
    std::string ChooseFolderAfterFailedStop(const std::vector<acquisition::FailedSave>& failures) override;
    void TellRefusedRecords(const std::vector<acquisition::RefusedRecords>& refused) override {
        refusedAtStop.push_back(refused);
    }
    void SaveFailedMeanwhile(int portId, int instrumentId, const std::string& instrument,
                             const acquisition::SaveOutcome& outcome) override;

    // Drives the timers from the real clock for `ms`, in small steps.
    void RunFor(int ms);
    // The same until the condition holds; false when `ms` passed first.
    bool RunUntil(const std::function<bool()>& condition, int ms = 20000);
    // Waits for the condition without moving the timers' clock.
    static bool WaitUntil(const std::function<bool()>& condition, int ms = 20000);

    ManualTimers timers;
    int64_t now = 0;
    std::atomic<int> deviceListNotices{0};
    std::atomic<int> liveValueNotices{0};
    // Runs at each notice posted on the thread that made the host (the
    // window thread): a point of a stop between its hand-over to a worker
    // and what the window thread does next, where a test lets that worker
    // finish first.
    std::function<void()> whenPostedOnWindowThread;

    // The connect's progress window: cancels at once when set.
    bool cancelConnect = false;
    int progressWindows = 0;
    // Live documents opened and closed (single-device mode).
    int liveDocumentsOpened = 0;
    int liveDocumentsClosed = 0;
    int liveRefreshes = 0;
    // A stop's waits for its saves: how many were handed over and how many
    // were written when the wait began; `whileSaving` runs at its start (the
    // window thread's events meanwhile).
    struct SavesWaited {
        int total;
        int finishedAtStart;
    };
    std::vector<SavesWaited> savesWaited;
    std::function<void()> whileSaving;
    // The path the user "chooses" for a save of kind 4; empty: Cancel.
    std::string chosenPath;
    std::string askedDefaultName;

    // The questions of stops whose saves failed, each with the failures it
    // told, and the folders "chosen" then, one per question (none left: no
    // other folder).
    std::vector<std::vector<acquisition::FailedSave>> toldAtStop;
    std::deque<std::string> otherFolders;
    // Runs at each such question, before the folder is chosen.
    std::function<void()> whenToldAtStop;
    // The refused records each stop told.
    std::vector<std::vector<acquisition::RefusedRecords>> refusedAtStop;
    // Failed saves reported from anywhere meanwhile.
    struct Meanwhile {
        int portId;
        int instrumentId;
        acquisition::SaveOutcome outcome;
    };
    std::vector<Meanwhile> FailedMeanwhile() const;

private:
    class Document final : public acquisition::ILiveDocument {
    public:
        explicit Document(TestHost& host) : host_(host) {}
        void RefreshViews() override { ++host_.liveRefreshes; }

    private:
        TestHost& host_;
    };

    const acquisition::CAnalyzerRegistry& registry_;
    const bool multiDevice_;
    const std::thread::id windowThread_ = std::this_thread::get_id();
    mutable std::mutex meanwhileMutex_;
    std::vector<Meanwhile> meanwhile_;
    Document document_{*this};
};

}  // namespace acquisition_test
