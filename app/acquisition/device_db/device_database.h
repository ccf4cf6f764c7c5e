#pragma once
// The device database of multi-device mode: the communication ports and the
// instruments on them, one row each, in one SQLite file (EquipList.VLB in the
// product folder) with the tables ModuleTable and EquipTable.
//
// Every operation opens the file, runs its statements and closes it again, so
// nothing holds the file between operations. Every value goes into a statement
// as a bound parameter, never as text pasted into it. New ids come from the
// engine (ID INTEGER PRIMARY KEY AUTOINCREMENT), so an id is never handed out
// twice, not even after its row was deleted. Changes that belong together (a
// port and its instruments; an insert and its new id) run in one transaction.
//
// User-interface thread only; one object per file path, cheap to make.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "modbus_r.h"

namespace device_db {

class DbConnection;
class DbTransaction;

// A port: its row id, its name and the link fields of its parameter record
// (CommSleep, Type, COM, Baudrate, Parity, TCPMode, StrIP, StrDomain, TCPPort).
// The database does not keep Addr; a loaded record has it 0.
struct PortRecord {
    int32_t id = 0;
    std::string name;
    CModbusR::_tagCommParam param{};
};

// An instrument, with the defaults of a new one in the device dialog.
struct EquipRecord {
    int32_t id = 0;
    std::string name;
    int32_t portId = 0;         // the id of its port
    int32_t addr = 1;           // Modbus device address
    int32_t readInt = 2;        // record interval in seconds
    int32_t readFrq = 1000;     // acquisition period in milliseconds
    int32_t breakType = 0;      // what a lost connection writes into the history, 0 .. 6
    int32_t status = 0;         // 0 in use, 1 disabled
    uint32_t bkClr = 0x5C5C5C;  // display background, 0x00BBGGRR
};

// A port with its instruments, both in ascending id order.
struct PortEntry {
    PortRecord port;
    std::vector<EquipRecord> equips;
};

// A row the load left out, and the column whose value does not fit.
struct RefusedRow {
    enum class Table { Port, Equip };
    Table table;
    int64_t id = 0;
    std::string name;
    std::string column;
};

// What a load found: the ports in ascending id, and the rows it left out
// (instruments of a port left out are not listed again).
struct DeviceList {
    std::vector<PortEntry> ports;
    std::vector<RefusedRow> refused;
};

enum class NameCheck { Free, Taken, Failed };

// Who holds an address of a port: `result` Taken names the first instrument
// (in id order) there; Failed when the database could not answer.
struct AddressCheck {
    NameCheck result = NameCheck::Free;
    std::string holder;
};

// Why the last operation failed.
enum class DbFailure {
    None,
    Unreadable,  // the file is not a device database, or is damaged
    Busy,        // another program holds the file locked
    NameTaken,   // the name belongs to another port (or instrument of the port)
    NoSuchRow,   // no row with that id (or no port with the instrument's port id)
    Other,       // the engine's error; see ErrorText()
};

class CDeviceDatabase {
public:
    explicit CDeviceDatabase(std::string path);

    const std::string& Path() const { return path_; }

    // How long an operation waits for a lock another connection holds.
    void SetBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Creates the file with its two tables. False when a file is already
    // there or it cannot be made; a file half made is never left behind.
    bool CreateDeviceDatabase();

    // Every port with its instruments. Rows whose values do not fit a record
    // are left out and listed, never cut; instruments whose port has no row
    // are not read. Nothing when the file cannot be read as a device database.
    std::optional<DeviceList> LoadAll();

    // The ports' ids and names in ascending id (the device dialog's port list).
    std::optional<std::vector<std::pair<int32_t, std::string>>> ListPorts();

    // Whether another port (another instrument of the port) has the name;
    // `exceptId` is the row being modified (0 for a new one). Failed when the
    // database could not answer: the caller must not take the name for free.
    NameCheck CheckPortName(const std::string& name, int32_t exceptId = 0);
    NameCheck CheckEquipName(const std::string& name, int32_t portId, int32_t exceptId = 0);
    // Whether another instrument of the port has the Modbus address: two on
    // one line would both answer every request to it.
    AddressCheck CheckEquipAddress(int32_t address, int32_t portId, int32_t exceptId = 0);

    // Add a row and return the id the engine gave it; 0 on failure (a name
    // already taken included), with nothing added. The record's id is not read.
    int32_t InsertPort(const PortRecord& port);
    int32_t InsertEquip(const EquipRecord& equip);

    // Write a row's values (an instrument keeps its port). False when the row
    // is missing or the name is taken by another row; nothing changed then.
    bool UpdatePort(const PortRecord& port);
    bool UpdateEquip(const EquipRecord& equip);

    // Remove a port and all its instruments, or one instrument. False when
    // there was no such row; nothing removed then.
    bool DeletePort(int32_t id);
    bool DeleteEquip(int32_t id);

    // The last operation's failure and the engine's description of it (empty
    // after a success).
    DbFailure Failure() const { return failure_; }
    const std::string& ErrorText() const { return errorText_; }

private:
    // Notes the connection's error as the failure; returns the failure value.
    bool Fail(const DbConnection& db, DbFailure failure = DbFailure::Other);
    bool Fail(DbFailure failure, std::string text);
    void Succeeded();
    // The id the engine gave the row just inserted, once the transaction is
    // committed; 0 (nothing added) on failure.
    int32_t CommitNewRow(DbConnection& db, DbTransaction& transaction, const char* kind);

    std::string path_;
    int busyTimeoutMs_ = 5000;
    DbFailure failure_ = DbFailure::None;
    std::string errorText_;
};

}  // namespace device_db
