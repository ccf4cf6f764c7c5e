#pragma once
// The changes the device windows make to ports and instruments: each goes to
// the device database first, and only once the row has changed are the
// objects of the global port list (and an instrument's saved configuration
// files) changed to match. A database failure changes nothing anywhere, so
// the list, the files and the database never disagree.
//
// A port or instrument is only changed while its port's threads do not run
// (the port idle or configured); the menus grey the commands otherwise, and
// these operations refuse them again.
#include <cstdint>
#include <string>

#include "acquisition/device_db/device_database.h"

namespace acquisition {
class CModuleList;
class CQZModule;
class EngineHost;
}  // namespace acquisition

namespace devices {

class DeviceEdits {
public:
    DeviceEdits(device_db::CDeviceDatabase& database, acquisition::CModuleList& list, acquisition::EngineHost& host);

    enum class Result {
        Done,
        DatabaseFailed,  // nothing changed; ErrorText() says why
        NoSuchPort,      // the port is not in the list; nothing changed
        NoSuchDevice,
        PortBusy,  // the port connects or acquires; nothing changed
    };

    // A new port row and its object (never starting on its own). The new id
    // is the row's.
    Result AddPort(device_db::PortRecord& port);
    // A new instrument row on a port of the list, and its object.
    Result AddDevice(device_db::EquipRecord& equip);

    // The port's row, then the port again with the new name and link (its
    // instruments rebuilt from their settings, as at start-up).
    Result ModifyPort(const device_db::PortRecord& port);
    // The port's row with its instruments' rows, then the port object.
    // Saved configuration files stay.
    Result DeletePort(int32_t portId);

    // The instrument's row, then the instrument again with the new settings.
    Result ModifyDevice(const device_db::EquipRecord& equip);
    // The instrument's row, then its saved configuration files and its object.
    Result DeleteDevice(int32_t portId, int32_t deviceId);

    const std::string& ErrorText() const { return database_.ErrorText(); }
    device_db::CDeviceDatabase& Database() { return database_; }

private:
    acquisition::CQZModule* IdlePort(int32_t portId, Result& refusal) const;

    device_db::CDeviceDatabase& database_;
    acquisition::CModuleList& list_;
    acquisition::EngineHost& host_;
};

}  // namespace devices
