#pragma once
// The acquisition as the main frame drives it: the real-time and stop
// commands in both device modes, the backup and automatic saves, and the end
// of the program. User-interface thread only.
#include <string>
#include <vector>

#include "acquisition/port_list.h"
#include "modbus_r.h"
#include "settings/config_settings.h"

namespace acquisition {

class EngineHost;

// The single-device port and its one instrument.
inline constexpr int kSinglePortId = 1;
inline constexpr const char* kSinglePortName = "#Module1";
inline constexpr int kSingleInstrumentId = 1;
inline constexpr const char* kSingleInstrumentName = "#EQUIP1";

class AcquisitionControl {
public:
    explicit AcquisitionControl(EngineHost& host);

    CModuleList& Ports() { return ports_; }
    const CModuleList& Ports() const { return ports_; }

    enum class StartResult {
        Started,
        NothingToStart,  // multi-device mode without instruments; single-device mode already acquiring
        NoneConfigured,  // multi-device mode: nothing started, and an instrument in use lacks its configuration
        Failed,          // single-device mode: it did not start (StartFailureText); port 1 is gone
    };
    // Multi-device mode: every port starts its configured instruments, as
    // many whole lines, in list order, as the open-files limit keeps
    // (descriptor_budget.h); Started when any of them acquires. Otherwise no
    // port is left acquiring.
    StartResult StartAll();
    // Multi-device mode, from a port's or an instrument's own menu: the port
    // starts the target (kAllInstruments, or TargetOf an instrument) when the
    // limit keeps its line, by the same budget as StartAll; Started when the
    // port acquires. Otherwise a port that acquired nothing before is not
    // left acquiring. The limit it advises when the line does not fit is
    // StartAll's: the one at which every line starts after a restart.
    StartResult StartPort(int portId, int target);
    // After a start that left lines out for want of descriptors, what the
    // user is told once (the rows say it too); empty when all started.
    const std::string& StartNotice() const { return startNotice_; }
    // Single-device mode: port 1 and instrument 1 from the settings, connected
    // behind the progress window; acquisition starts once they are configured.
    StartResult StartSingle(const CModbusR::_tagCommParam& link, const _tagEquipParam& instrument);
    // After a single-device start that failed, what the user is told:
    // "实时通讯失败！请检查设备！", followed by what the port said when the
    // link did not open (the port and the system's reason); when the line
    // worked and the configuration read could not be saved, which file and
    // why instead.
    const std::string& StartFailureText() const { return startFailure_; }

    // The folders a start would save into that cannot take files: the save
    // folder (multi-device mode, or automatic saving on) and the backups'.
    struct UnusableFolder {
        std::string folder;
        int error = 0;
        bool backups = false;  // the backups' folder, which no setting changes
    };
    std::vector<UnusableFolder> UnusableSaveFolders() const;

    // Multi-device stop: every acquiring port, saving (1) or not (0).
    // Single-device stop: port 1 with the save kind (4 the user chooses the
    // file, 0 none), then port 1 is removed. The outcome of every save; a
    // failed one was kept as a backup and told to the user.
    std::vector<SaveOutcome> StopAll(int saveKind);
    std::vector<SaveOutcome> StopSingle(int saveKind);

    // The main frame's backup (2) and automatic (3) saves.
    void SaveAcquiring(int saveKind) { ports_.SaveAcquiringDevices(saveKind); }

    // Every end of the program: whatever still acquires is saved as a backup,
    // then every port stops and is deleted; one whose connect thread still
    // ends its last request is counted by Ports().StoppingPorts() until then.
    // Nobody is asked anything; a failed backup is reported to the host.
    // Called while a stop saves (its progress or question ran the event loop
    // that brought the end), it does nothing: the program's exit calls it
    // again once that stop has ended.
    std::vector<SaveOutcome> SaveBeforeExit();

private:
    // The target of the port (every port: -1) started within the limit; the
    // rest are told.
    void StartWithinLimit(int portId, int target);
    // What became of a start of the port (every port: -1): a port left
    // acquiring nothing is stopped again.
    StartResult StartedOrNot(int portId, bool acquiredBefore);

    EngineHost& host_;
    CModuleList ports_;
    std::string startFailure_;
    std::string startNotice_;
};

}  // namespace acquisition
