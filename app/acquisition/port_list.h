#pragma once
// The global port list: the root of the acquisition objects, whose children
// are the ports by port id, each holding its instruments. Commands, the
// device list, the dialogs, start-up and shut-down reach ports and
// instruments only through it. User-interface thread only.
//
// A port deleted while it still stops (its connect thread ends its request
// under way) leaves the list at once and is kept apart until its thread has
// ended; a timer of the list then deletes it, so the user-interface thread
// never waits for an instrument.
#include <memory>
#include <string>
#include <vector>

#include "acquisition/port.h"
#include "acquisition/servers.h"

namespace acquisition {

// What the main frame's rules count.
struct PortCounts {
    int busy = 0;       // ports neither idle nor configured
    int acquiring = 0;  // ports acquiring
    int ports = 0;
    int devices = 0;
};

class CModuleList final : public IModule {
public:
    explicit CModuleList(TimerService& timers);
    // Stops every port and deletes it (ShutDown).
    ~CModuleList() override;

    // id -1: every port starts acquiring its configured instruments, returns 1.
    // Otherwise the port connects all its instruments (its result; 1 when
    // there is no such port).
    int ConnectOrStartAll(int id) override;
    // id -1: every acquiring port stops with the save kind, returns 1.
    // Otherwise that port stops whatever its state (0 when there is none).
    // The outcome of every instrument's save goes to `outcomes` when given.
    int StopAll(int id, int saveKind) override { return StopAll(id, saveKind, nullptr); }
    int StopAll(int id, int saveKind, std::vector<SaveOutcome>* outcomes);

    // Takes the port; null (and it is deleted) when its id is taken.
    CQZModule* AddPort(std::unique_ptr<CQZModule> port);
    CQZModule* FindPort(int id) const { return static_cast<CQZModule*>(FindChild(id)); }
    // Stops the port and deletes it with its instruments: 0, or 2 when there
    // is no such port. -1 deletes every port.
    int DeletePort(int id);
    void ClearPorts();
    // Deleted ports that still stop; each is deleted once its connect thread
    // has ended (by the list's timer, or by DeleteStoppedPorts).
    size_t StoppingPorts() const { return stopping_.size(); }
    void DeleteStoppedPorts();

    // A stop is writing its files or asking about one that failed: the
    // program's end waits until it has ended (its progress and questions run
    // the event loop that may bring the end).
    bool StopUnderWay() const;

    int GetDeviceCount() const;
    PortCounts Counts() const;

    // The backup (2) and automatic (3) saves of every acquiring instrument.
    void SaveAcquiringDevices(int saveKind);
    // A backup or automatic save of an instrument that failed while it
    // acquires, written again in `folder` (SaveFailedMeanwhile's `failed`);
    // false when the instrument is gone or no longer acquires.
    bool SaveAgainIn(int portId, int instrumentId, const SaveOutcome& failed, const std::string& folder);

    // Program end: every port that is not idle stops without saving (a
    // connecting one is cancelled), then every port is deleted, waiting for the
    // connect threads that still end their last request.
    void ShutDown();

    void OnTimer(int logicalId) override;

    // The ports in ascending id order.
    template <class Fn>
    void ForEachPort(Fn&& fn) const {
        for (const auto& [id, child] : Children()) fn(*static_cast<CQZModule*>(child.get()));
    }

private:
    // Deletes a port taken out of the list, or keeps it until it has stopped.
    void Discard(std::unique_ptr<CQZModule> port);

    std::vector<std::unique_ptr<CQZModule>> stopping_;
};

}  // namespace acquisition
