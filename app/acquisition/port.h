#pragma once
// One communication port: a serial line or a TCP link with its parameter
// record, its own link, its instruments, its fetch queue and two threads. The
// connect thread opens the link, identifies the instruments and reads their
// configurations; the consumer thread, while the port acquires, times the
// polls of the acquiring instruments (each one every acquisition period, paced
// down while it does not answer: poll_pace.h), queues them and serves the
// queue, one fetch at a time, so that no poll waits on the user-interface
// thread. The backup and automatic saves run on a save thread of the port
// beside it. All traffic of a port goes over its one link, used by one of
// these threads at a time, so the link needs no lock.
//
// The port's operations run on the user-interface thread, which never waits
// on an instrument: a stop that finds the connect thread working cancels its
// instruments, ends the waits of its request under way at once (an opening of
// the link that had not yet begun still takes its own time-out) and leaves the
// rest of the stop to that thread, which closes the link and makes the port
// idle as soon as that request has failed. Until then the port connects still
// and Stopping() holds. A stop of an acquiring instrument whose poll is under way gives it a
// healthy reply's time, then ends its waits (StopPolling). The destructor ends both threads and
// waits for them, so no thread outlives the port or uses an instrument that
// has gone; the port list keeps a deleted port that still stops until its
// connect thread has ended.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "acquisition/fetch_queue.h"
#include "acquisition/poll_pace.h"
#include "acquisition/save_outcome.h"
#include "acquisition/save_progress.h"
#include "acquisition/save_worker.h"
#include "acquisition/servers.h"
#include "modbus_r.h"
#include "settings/config_settings.h"

namespace acquisition {

class CQZEquip;
class EngineHost;
struct SaveRequest;

// The port's watch timer after a connect.
inline constexpr int kConnectWatchTimer = 10;
inline constexpr unsigned kConnectWatchPeriodMs = 300;
// The pause of the consumer thread after each fetch.
inline constexpr int kConsumerPauseMs = 10;

class CQZModule final : public IModule {
public:
    // `autoStart` 1: start acquiring as soon as the connect step succeeds
    // (single-device port); 0: the connect step reads the configurations and
    // closes the link again.
    CQZModule(EngineHost& host, int id, std::string name, int autoStart, const CModbusR::_tagCommParam& param);
    ~CQZModule() override;

    void OnTimer(int logicalId) override;
    // Starts the connect step for the target (0 all, id + 1 one instrument);
    // 1 when it runs and is watched, 0 otherwise.
    int Connect(int target) override;
    // Starts acquiring the target's instruments; 0 while connecting, else 1.
    // The open-files limit is the caller's (AcquisitionControl).
    int Start(int target) override;
    // Whether the target (0 all, id + 1 one instrument) selects the instrument.
    static bool Selects(int target, const CQZEquip& instrument);
    // Stops the target's instruments with the save kind, and the port with its
    // threads and link when nothing else of it identifies or acquires; 0 when
    // the port was idle. The outcome of each instrument's save goes to
    // `outcomes` when it is given. The files are written and the live stores
    // closed on the port's save thread while the host shows their progress
    // (EngineHost::WaitForSaves).
    int Stop(int saveKind, int target) override { return Stop(saveKind, target, nullptr); }
    int Stop(int saveKind, int target, std::vector<SaveOutcome>* outcomes);
    // The same for several ports at once: every port's files are written on
    // its own save thread, all ports together, behind one progress.
    static void StopPorts(const std::vector<CQZModule*>& ports, int saveKind, int target,
                          std::vector<SaveOutcome>* outcomes);
    // A stop is saving or asking about a save: the stop has not ended yet.
    bool StopUnderWay() const { return stopUnderWay_; }

    // Takes the instrument; 0 (and it is deleted) when its id is taken. A port
    // without auto start marks an idle instrument configured when its saved
    // configuration exists.
    int AddDevice(std::unique_ptr<CQZEquip> instrument);
    // Backup and automatic saves (kinds 2 and 3) of the acquiring instruments,
    // handed to the port's save thread; 1 when handed, 0 (nothing is saved)
    // unless the port acquires. `param`: the save settings when the saves
    // were asked for.
    int SaveAcquiringDevices(int saveKind, const _tagSaveParam& param);
    // The same for one instrument into `path` (a failed save tried again in
    // another folder); 0 when it does not acquire.
    int SaveDeviceTo(int instrumentId, int saveKind, const std::string& path);
    // Saves handed to the save thread and not yet written.
    int PendingSaves() const { return saver_.Pending(); }

    // A fetch request of an acquiring instrument (user-interface thread).
    void Enqueue(CQZEquip* instrument);
    size_t QueuedFetches() const { return queue_.Size(); }

    // User-interface thread: an instrument that starts acquiring is polled
    // every period from now on (its first fetch it queues itself).
    void SchedulePolls(CQZEquip& instrument, unsigned periodMs);
    // User-interface thread, at the stop of an instrument that no longer
    // acquires: it is polled no more, and its poll under way, if any, is
    // given the time a healthy reply of it takes (PollPace::StopWait), then
    // that poll's waits end at once (the link is opened again before the next
    // poll). True when a poll was cut.
    bool StopPolling(const CQZEquip& instrument);
    // Polls cut so far.
    int CutPolls() const;
    // Whether the instrument's last poll got no answer, so that it is asked
    // less often and with one try until it answers.
    bool NotAnswering(const CQZEquip& instrument) const;

    // The connect thread is working.
    bool Connecting() const { return connectRunning_.load(); }
    // A stop waits for the connect thread's request under way.
    bool Stopping() const { return stopping_.load(); }

    // Deletes an instrument; only while the port's threads do not run (the
    // port idle or configured). False when there is no such instrument or the
    // port connects or acquires.
    bool RemoveDevice(int id);
    CQZEquip* FindDevice(int id) const;
    // The instruments in ascending id order.
    template <class Fn>
    void ForEachDevice(Fn&& fn) const {
        for (const auto& [id, child] : Children()) fn(AsDevice(*child));
    }
    int DeviceCount() const { return static_cast<int>(ChildCount()); }

    const std::string& Name() const { return _strName; }
    const CModbusR::_tagCommParam& Param() const { return _param; }
    bool AutoStart() const { return _bAutoStart != 0; }
    bool LinkOpen() const { return _link.IsOpen() != 0; }
    // The link as the device list names it (port and settings, or address and port).
    std::string LinkIdentity() const { return _link.GetIndentityStr(); }
    // What the last connect works on: 0 every instrument, id + 1 one, -1 none yet.
    int ConnectTarget() const { return _nConnectTarget.load(); }

    int _bExpanded = 1;  // the port's row in the device list is expanded

private:
    // Every child of a port is an instrument (CQZEquip is only declared here).
    static CQZEquip& AsDevice(IUnknowServer& child);
    void ConnectThread();
    void ConsumerThread();
    int HandleItem(CQZEquip* instrument);

    using PollClock = std::chrono::steady_clock;
    // An acquiring instrument, its pace and when it is next asked.
    struct PolledInstrument {
        CQZEquip* instrument;
        PollPace pace;
        PollClock::time_point due;
    };
    // Under wakeMutex_: the entry of an instrument; null when it is not polled.
    PolledInstrument* FindPolled(const CQZEquip* instrument);
    const PolledInstrument* FindPolled(const CQZEquip* instrument) const;
    // Under wakeMutex_: queues the instruments whose time has come (a
    // not-answering one's once the line has room for its try), and when to
    // look again.
    void QueueDuePolls(PollClock::time_point now);
    PollClock::time_point NextLook(PollClock::time_point now) const;
    // Under wakeMutex_, once bounds_ is known: what the answering instruments
    // leave the instrument's try beginning now.
    LineRoom RoomFor(const PolledInstrument& entry, PollClock::time_point now) const;
    // The link's settings for a poll of the instrument and what it taught.
    void PrepareLinkFor(CQZEquip* instrument);
    void LearnFromPoll(CQZEquip* instrument, int result, int tookMs);
    struct PortSave;
    void HandToSaver(PortSave save);
    // A stop's parts around the wait for its saves: BeginStop halts the
    // instruments and hands their saves to the save thread (false: the port
    // was idle); TellFailedStops tells what failed of every port at once and
    // writes it again wherever the user chooses; FinishStop closes the live
    // stores and stops the port when nothing else of it runs.
    struct PortStop;
    bool BeginStop(int saveKind, int target, const _tagSaveParam& param, SaveProgress& progress, PortStop& stop);
    static void TellFailedStops(EngineHost& host, std::vector<std::pair<CQZModule*, PortStop>>& stops, int saveKind);
    // Then the records the stopped instruments' stores refused, once for all.
    static void TellRefusedRecords(EngineHost& host, const std::vector<std::pair<CQZModule*, PortStop>>& stops,
                                   int saveKind);
    void FinishStop(PortStop& stop, std::vector<SaveOutcome>* outcomes);
    // A stop while the connect thread works: the instruments are cancelled and
    // the thread finishes the stop when it ends; false when it does not work.
    bool HandStopToConnectThread();
    // The connect thread's last step after a handed-over stop.
    void FinishStopAfterConnect();
    void CancelConnect();
    void JoinConnectThread();
    // Ends the consumer thread's loop without waiting for it; StopConsumer
    // then joins it.
    void AskConsumerToStop();
    void StopConsumer();
    void ReleaseQueue();

    EngineHost& host_;
    const std::string _strName;
    const CModbusR::_tagCommParam _param;
    const int _bAutoStart;
    CModbusR _link;
    std::atomic<int> _nConnectTarget{-1};

    MyMessageQueue<CQZEquip*> queue_;
    std::thread connectThread_;
    // The connect thread's end and a stop that hands itself over to it meet
    // under connectEndMutex_, so that a stop is neither lost nor done twice.
    std::mutex connectEndMutex_;
    std::atomic<bool> connectRunning_{false};
    std::atomic<bool> stopping_{false};
    std::thread consumerThread_;
    mutable std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::condition_variable pollEnded_;     // polling_ changed
    bool stopConsumer_ = false;             // under wakeMutex_
    std::vector<PolledInstrument> polled_;  // under wakeMutex_
    CQZEquip* polling_ = nullptr;           // under wakeMutex_: whose poll is under way
    bool pollCut_ = false;                  // under wakeMutex_: that poll's waits were ended
    int cutPolls_ = 0;                      // under wakeMutex_
    bool reopenLink_ = false;               // consumer thread: before the next poll
    // Under wakeMutex_: the reply waits the link allows, from its first poll.
    std::optional<ReplyWaitBounds> bounds_;
    bool stopUnderWay_ = false;  // user-interface thread
    SaveWorker saver_;
};

}  // namespace acquisition
