#pragma once
// The bases of the acquisition objects. IUnknowServer is every port and
// instrument: a state code, a status text for the device list, progress and
// cancel cells of long operations, an id and a parent. IModule adds children
// by id; a port (CQZModule) and the global port list (CModuleList) are
// modules, an instrument (CQZEquip) is a plain server.
//
// Threads. The state, the cells and the status text are written by a port's
// connect and consumer threads and read by the user-interface thread, so they
// are atomic or locked here. The children are added and removed on the
// user-interface thread only, and never while the port's threads run
// (a port stops its threads before it goes).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "acquisition/timer_base.h"

class CModbusR;

namespace acquisition {

class IModule;

// State codes of ports and instruments.
enum ServerState : int {
    kStateIdle = 0,        // port: link closed; instrument: not configured or stopped without one
    kStateConnecting = 1,  // port: the connect thread works; instrument: identifying, reading its configuration
    kStateConfigured = 2,  // connected and configured, not acquiring
    kStateAcquiring = 3,   // port: consumer thread running; instrument: timers 20 and 21 running
    kStateFailed = 4,      // port only: link not opened or no instrument answered
};

// Connect and start targets: 0 every instrument, id + 1 the instrument with that id.
inline constexpr int kAllInstruments = 0;
inline constexpr int TargetOf(int instrumentId) { return instrumentId + 1; }

class IUnknowServer : public CMyTimer {
public:
    IUnknowServer(TimerService& timers, int id) : CMyTimer(timers), _nId(id) {}
    ~IUnknowServer() override = default;

    virtual int Identify(CModbusR* /*link*/) { return 0; }
    virtual int Connect(int /*target*/) { return 0; }
    virtual int Start(int /*target*/) { return 0; }
    virtual int Stop(int /*saveKind*/, int /*target*/) { return 0; }

    int Id() const { return _nId; }
    IModule* Parent() const { return _pParent; }
    int State() const { return _nState.load(); }

    std::string StatusText() const;
    void SetStatusText(std::string text);
    // The text of a string id (acquisition_texts.h) in the user's language.
    void SetStatusText(int stringId);

    std::atomic<int> _nState{kStateIdle};
    std::atomic<int> _bConfigured{0};  // a configuration is known: a stop falls back to 2, not 0
    std::atomic<int> _nProgress{0};    // 0..100, written by long operations
    std::atomic<int> _bCancel{0};      // set by the user or by Stop; long operations stop on it

private:
    friend class IModule;
    const int _nId;
    IModule* _pParent = nullptr;
    mutable std::mutex statusMutex_;
    std::string _strStatus;
};

class IModule : public IUnknowServer {
public:
    using IUnknowServer::IUnknowServer;

    virtual int ConnectOrStartAll(int /*id*/) { return 0; }
    virtual int StopAll(int /*id*/, int /*saveKind*/) { return 0; }

    IUnknowServer* FindChild(int id) const;
    // Takes the child under its id and becomes its parent; null (and the
    // child deleted) when a child with that id exists, which stays as it was.
    IUnknowServer* AddChild(std::unique_ptr<IUnknowServer> child);
    // The id of the child at that position in ascending id order; -1 when none.
    int GetChildIdAt(int position) const;
    size_t ChildCount() const { return children_.size(); }

protected:
    // Children in ascending id order; destroyed with the module, after the
    // derived class's destructor has stopped whatever used them.
    const std::map<int, std::unique_ptr<IUnknowServer>>& Children() const { return children_; }
    // Deletes one child; false when there is none with that id. A child
    // leaves the list before it is deleted: what its destructor sets off (a
    // window closing, say) may walk the list and must not find it half gone.
    bool RemoveChild(int id);
    // Takes one child out of the module; null when there is none with that id.
    std::unique_ptr<IUnknowServer> TakeChild(int id);

private:
    std::map<int, std::unique_ptr<IUnknowServer>> children_;
};

}  // namespace acquisition
