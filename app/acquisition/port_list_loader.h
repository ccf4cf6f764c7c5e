#pragma once
// Builds the global port list from what the device database loaded: one port
// per port row (never starting on its own), its instruments from the rows that
// name it, each instrument configured when its saved configuration exists.
// The database's load has already left out the rows whose texts do not fit the
// link record's fixed fields.
#include <string>
#include <vector>

#include "acquisition/device_db/device_database.h"
#include "settings/config_settings.h"

namespace acquisition {

class CModuleList;
class CQZEquip;
class EngineHost;

// A row the list already holds under its id, left out.
struct SkippedRow {
    enum class Table { Ports, Instruments } table;
    int id;
    std::string name;
};

// Empties the list, then fills it from the loaded ports and their instruments.
std::vector<SkippedRow> LoadPortList(CModuleList& list, EngineHost& host, const device_db::DeviceList& devices);

// Adds one port with its instruments to the list; what it held already is left out.
void LoadPort(CModuleList& list, EngineHost& host, const device_db::PortEntry& entry, std::vector<SkippedRow>& skipped);

// The instrument settings of a row, and a row of an instrument object.
_tagEquipParam EquipSettings(const device_db::EquipRecord& equip);
device_db::EquipRecord EquipRecordOf(const CQZEquip& instrument);

}  // namespace acquisition
