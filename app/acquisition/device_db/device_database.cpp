/*
 * Stores ports and instruments in two SQLite tables and turns their rows into records and back.
 * Each database operation builds a local DbConnection and ends in Succeeded or one of the Fail
 * overloads, which set the failure and text that Failure() and ErrorText() report until the next
 * operation. Writes of more than one step open a DbTransaction after the connection, so that on an
 * early return the transaction is destroyed first and rolls back while the connection still
 * exists. Loading passes rows through RowReader, which checks ranges and names the first column
 * that does not fit. Inserts and updates check the name under the write lock before they change
 * anything.
 */
#include "acquisition/device_db/device_database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <map>

#include "acquisition/device_db/db_connection.h"
#include "platform/fixed_field.h"
#include "text/common_texts.h"

namespace device_db {
namespace {

// The columns of the two tables in their order. ID is the engine's row id with
// AUTOINCREMENT, so a deleted row's id is never given again (a saved
// configuration "CFG<port>-<instrument>" left behind by a deleted instrument
// must not attach itself to a new one). "Order" and Enable are kept for the
// layout's sake; nothing reads or writes them.
constexpr const char* kCreateModuleTable =
    "CREATE TABLE ModuleTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, ModuleName VARCHAR(255), CommSleep INTEGER, "
    "ModuleType INTEGER, Serial VARCHAR(255), Baudrate INTEGER, Parity INTEGER, TCPMode INTEGER, "
    "StrIP VARCHAR(255), StrDomain VARCHAR(255), TCPPort INTEGER, \"Order\" INTEGER, Enable BOOLEAN)";
// ModuleID holds the ID of the port's row in ModuleTable, but the table declares no foreign key.
// The code keeps the two in step itself: DeletePort removes the instruments, InsertEquip looks for
// the port first, and LoadAll skips instruments whose port it did not load.
constexpr const char* kCreateEquipTable =
    "CREATE TABLE EquipTable (ID INTEGER PRIMARY KEY AUTOINCREMENT, EquipName VARCHAR(255), EquipAddr INTEGER, "
    "ReadInt INTEGER, ReadFrq INTEGER, BreakType INTEGER, ModuleID INTEGER, BKClr INTEGER, Status INTEGER, "
    "\"Order\" INTEGER, Enable BOOLEAN)";

// Maps the engine's result code to the reason shown to callers. Anything not listed, such as a
// full disk, becomes Other, which LoadAll then turns into Unreadable for its own purposes.
DbFailure Classify(int code) {
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return DbFailure::Busy;
        case SQLITE_ERROR:  // no such table or column: a file of another kind
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA: return DbFailure::Unreadable;
        default: return DbFailure::Other;
    }
}

// Reads the current row's columns into a record; the first column that does
// not fit names the row as refused.
class RowReader {
public:
    // One reader serves one row: the refusal is never reset, so the load loops make a new reader
    // for each row.
    explicit RowReader(const DbConnection& db) : db_(db) {}

    // On a refusal `out` keeps the default it had in the record, so a refused record is still well
    // defined, though incomplete.
    void Int32(int column, const char* name, int32_t& out) {
        int64_t value = 0;
        if (Integer(column, name, value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())) {
            out = static_cast<int32_t>(value);
        }
    }
    // A colour: the unsigned value, or the signed one a 32-bit writer made of it.
    void Colour(int column, const char* name, uint32_t& out) {
        // The accepted range runs from the smallest signed to the largest unsigned 32-bit value,
        // and the cast wraps negatives: -1 and 4294967295 both give 0xFFFFFFFF.
        int64_t value = 0;
        if (Integer(column, name, value, std::numeric_limits<int32_t>::min(), std::numeric_limits<uint32_t>::max())) {
            out = static_cast<uint32_t>(value);
        }
    }
    // Ids start at 1, because 0 stands for "no row" in the insert results and in the `exceptId`
    // arguments.
    void Id(int column, const char* name, int32_t& out) {
        int64_t value = 0;
        if (Integer(column, name, value, 1, std::numeric_limits<int32_t>::max())) out = static_cast<int32_t>(value);
    }
    template <size_t N>
    void Field(int column, const char* name, char (&field)[N]) {
        // The array's size N comes from the field itself. A null column arrives here as empty
        // text, unlike in the integer columns, where a null refuses the row.
        if (!platform::CopyToFixedField(field, db_.GetText(column))) Refuse(name);
    }

    // The column that did not fit; null when the row is whole.
    const char* RefusedColumn() const { return refused_; }

private:
    // The type is checked before the value is read, so a null or a text in a number column refuses
    // the row instead of passing as some converted number. The bounds are 64-bit, which lets one
    // check serve both the signed and the colour ranges.
    bool Integer(int column, const char* name, int64_t& value, int64_t low, int64_t high) {
        if (!db_.IsInteger(column)) return Refuse(name);
        value = db_.GetInt(column);
        if (value < low || value > high) return Refuse(name);
        return true;
    }
    // Keeps only the first name, so later columns of the same row cannot replace it. Returns false
    // so that Integer can refuse and leave in one statement.
    bool Refuse(const char* name) {
        if (refused_ == nullptr) refused_ = name;
        return false;
    }

    // The reader only borrows the connection and reads whatever row is current, so it must be used
    // before MoveNext.
    const DbConnection& db_;
    const char* refused_ = nullptr;
};

// ReadPort reads these columns by position, so a change to their order here must be made there
// too. The ascending ID order becomes the order of DeviceList::ports.
constexpr const char* kSelectPorts =
    "SELECT ID, ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, TCPMode, StrIP, StrDomain, TCPPort "
    "FROM ModuleTable ORDER BY ID";
// ReadEquip depends on this column order. It differs from the table's own: ModuleID comes third,
// and Status stands before BKClr.
constexpr const char* kSelectEquips =
    "SELECT ID, EquipName, ModuleID, EquipAddr, ReadInt, ReadFrq, BreakType, Status, BKClr "
    "FROM EquipTable ORDER BY ID";

// Reads all columns even after one was refused, so the name is available for the list of refused
// rows. The name has no length limit here, as it goes into a std::string and not into a fixed
// field.
PortRecord ReadPort(const DbConnection& db, RowReader& row) {
    PortRecord port;
    row.Id(0, "ID", port.id);
    port.name = db.GetText(1);
    CModbusR::_tagCommParam& p = port.param;
    row.Int32(2, "CommSleep", p.CommSleep);
    row.Int32(3, "ModuleType", p.Type);
    row.Field(4, "Serial", p.COM);
    row.Int32(5, "Baudrate", p.Baudrate);
    row.Int32(6, "Parity", p.Parity);
    row.Int32(7, "TCPMode", p.TCPMode);
    row.Field(8, "StrIP", p.StrIP);
    row.Field(9, "StrDomain", p.StrDomain);
    row.Int32(10, "TCPPort", p.TCPPort);
    return port;
}

// The port id is read with Int32 and not with Id. A ModuleID of 0 or below therefore does not
// refuse the row, but it matches no loaded port, since those have ids from 1 up.
EquipRecord ReadEquip(const DbConnection& db, RowReader& row) {
    EquipRecord equip;
    row.Id(0, "ID", equip.id);
    equip.name = db.GetText(1);
    row.Int32(2, "ModuleID", equip.portId);
    row.Int32(3, "EquipAddr", equip.addr);
    row.Int32(4, "ReadInt", equip.readInt);
    row.Int32(5, "ReadFrq", equip.readFrq);
    row.Int32(6, "BreakType", equip.breakType);
    row.Int32(7, "Status", equip.status);
    row.Colour(8, "BKClr", equip.bkClr);
    return equip;
}

// A name free in the port table but for the row `exceptId`.
constexpr const char* kPortNameTaken = "SELECT 1 FROM ModuleTable WHERE ModuleName = ? AND ID <> ? LIMIT 1";
// Names need to be unique only within one port, so two ports may each have an instrument "Pump".
// The comparison uses SQLite's default collation, for which "Pump" and "pump" are different names.
// Values are bound in the order name, port id, excepted id.
constexpr const char* kEquipNameTaken =
    "SELECT 1 FROM EquipTable WHERE EquipName = ? AND ModuleID = ? AND ID <> ? LIMIT 1";
// Several instruments may already share an address in the file; the order by ID makes the answer
// the one with the lowest id.
constexpr const char* kEquipAtAddress =
    "SELECT EquipName FROM EquipTable WHERE EquipAddr = ? AND ModuleID = ? AND ID <> ? ORDER BY ID LIMIT 1";

// Whether the select finds a row; nothing when it fails.
std::optional<bool> AnyRow(DbConnection& db, const char* sql, std::initializer_list<DbValue> values) {
    // A failed select must stay distinct from an empty one, or a name would look free just because
    // the database could not answer.
    if (!db.OpenRecordset(sql, values)) return std::nullopt;
    return !db.IsEOF();
}

// Flushes the folder's entry for a newly linked file, so the name survives a power loss. Failures
// are ignored, since the file itself is already complete. The folder of "a.db" is ".", that of
// "/a.db" is "/", and that of "/x/a.db" is "/x".
void SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

// Only stores the path; the file is not touched until the first operation.
CDeviceDatabase::CDeviceDatabase(std::string path) : path_(std::move(path)) {}

void CDeviceDatabase::Succeeded() {
    failure_ = DbFailure::None;
    errorText_.clear();
}

bool CDeviceDatabase::Fail(DbFailure failure, std::string text) {
    failure_ = failure;
    errorText_ = std::move(text);
    return false;
}

// Other, the default, means "work it out from the engine's code"; a more specific reason passed in
// is kept as it is. Call it while the connection still exists, because code and text are read from
// it.
bool CDeviceDatabase::Fail(const DbConnection& db, DbFailure failure) {
    return Fail(failure == DbFailure::Other ? Classify(db.ErrorCode()) : failure, db.ErrorText());
}

bool CDeviceDatabase::CreateDeviceDatabase() {
    // Made whole under a name of its own and then linked under the real name,
    // which fails rather than replace a file that is there.
    std::string temp = path_ + ".new-XXXXXX";
    // The temporary name lies in the same folder as the real one, as a hard link cannot cross file
    // systems. mkstemp replaces the X's in place and creates an empty file, which SQLite accepts
    // as an empty database.
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(DbFailure::Other, app_text::SystemErrorText(errno));
    close(fd);
    bool made = false;
    {
        // The inner block closes the connection before the file is linked, so the real name only
        // ever shows a finished database. The failure is noted inside it, while the connection can
        // still be read.
        DbConnection db(temp, busyTimeoutMs_);
        DbTransaction transaction(db);
        made = db.Execute(kCreateModuleTable) && db.Execute(kCreateEquipTable) && transaction.Commit();
        if (!made) Fail(db);
    }
    // link fails with EEXIST when the real name is taken, where a rename would replace the file.
    // The error text is taken before unlink can change errno.
    if (made && link(temp.c_str(), path_.c_str()) != 0) made = Fail(DbFailure::Other, app_text::SystemErrorText(errno));
    // After a successful link this drops only the second name and the data stays under the real
    // one; after a failure it removes the unfinished file.
    unlink(temp.c_str());
    if (!made) return false;
    SyncFolderOf(path_);
    Succeeded();
    return true;
}

std::optional<DeviceList> CDeviceDatabase::LoadAll() {
    DbConnection db(path_, busyTimeoutMs_);
    // Both selects must see one state of the file. Otherwise a port added by another program
    // between them could show up as instruments without a port.
    DbTransaction snapshot(db, DbTransaction::Kind::Read);
    DeviceList list;
    // Maps a port's id to its place in list.ports, so each instrument finds its port without a
    // search. Positions stay valid while the vector grows, which pointers to its entries would
    // not.
    std::map<int32_t, size_t> portIndex;
    for (bool row = db.OpenRecordset(kSelectPorts) && !db.IsEOF(); row; row = db.MoveNext()) {
        RowReader reader(db);
        PortRecord port = ReadPort(db, reader);
        if (reader.RefusedColumn() != nullptr) {
            // The id is taken from the row and not from the record, whose id is still 0 when the
            // ID column itself was refused.
            list.refused.push_back({RefusedRow::Table::Port, db.GetInt(0), port.name, reader.RefusedColumn()});
            continue;
        }
        // The index is noted before the push, when size() is still the position the port will get,
        // and before the record is moved from.
        portIndex[port.id] = list.ports.size();
        list.ports.push_back({std::move(port), {}});
    }
    for (bool row = !db.Failed() && db.OpenRecordset(kSelectEquips) && !db.IsEOF(); row; row = db.MoveNext()) {
        RowReader reader(db);
        EquipRecord equip = ReadEquip(db, reader);
        // Rows of ports that have no row, or whose row was left out, are not read.
        const auto port = portIndex.find(equip.portId);
        // This test comes before the refusal test, so an instrument of a port left out is not
        // listed as well.
        if (port == portIndex.end()) continue;
        if (reader.RefusedColumn() != nullptr) {
            list.refused.push_back({RefusedRow::Table::Equip, db.GetInt(0), equip.name, reader.RefusedColumn()});
            continue;
        }
        list.ports[port->second].equips.push_back(std::move(equip));
    }
    // The loops end in the same way at the last row and on an error, so only this check tells a
    // complete list from one cut short.
    if (db.Failed()) {
        Fail(db);
        // Whatever goes wrong reading a file that opened is a reason to doubt it.
        if (failure_ == DbFailure::Other) failure_ = DbFailure::Unreadable;
        return std::nullopt;
    }
    Succeeded();
    return list;
}

std::optional<std::vector<std::pair<int32_t, std::string>>> CDeviceDatabase::ListPorts() {
    DbConnection db(path_, busyTimeoutMs_);
    std::vector<std::pair<int32_t, std::string>> ports;
    // Reads no link columns, so a port that LoadAll leaves out because of one of them is still
    // listed here. Rows with an unusable id are skipped without a note.
    for (bool row = db.OpenRecordset("SELECT ID, ModuleName FROM ModuleTable ORDER BY ID") && !db.IsEOF(); row;
         row = db.MoveNext()) {
        const int64_t id = db.GetInt(0);
        if (db.IsInteger(0) && id > 0 && id <= std::numeric_limits<int32_t>::max()) {
            ports.emplace_back(static_cast<int32_t>(id), db.GetText(1));
        }
    }
    if (db.Failed()) {
        Fail(db);
        return std::nullopt;
    }
    Succeeded();
    return ports;
}

NameCheck CDeviceDatabase::CheckPortName(const std::string& name, int32_t exceptId) {
    DbConnection db(path_, busyTimeoutMs_);
    const std::optional<bool> taken = AnyRow(db, kPortNameTaken, {name, int64_t{exceptId}});
    if (!taken) {
        Fail(db);
        return NameCheck::Failed;
    }
    Succeeded();
    return *taken ? NameCheck::Taken : NameCheck::Free;
}

NameCheck CDeviceDatabase::CheckEquipName(const std::string& name, int32_t portId, int32_t exceptId) {
    DbConnection db(path_, busyTimeoutMs_);
    const std::optional<bool> taken = AnyRow(db, kEquipNameTaken, {name, int64_t{portId}, int64_t{exceptId}});
    if (!taken) {
        Fail(db);
        return NameCheck::Failed;
    }
    Succeeded();
    return *taken ? NameCheck::Taken : NameCheck::Free;
}

AddressCheck CDeviceDatabase::CheckEquipAddress(int32_t address, int32_t portId, int32_t exceptId) {
    DbConnection db(path_, busyTimeoutMs_);
    if (!db.OpenRecordset(kEquipAtAddress, {int64_t{address}, int64_t{portId}, int64_t{exceptId}})) {
        Fail(db);
        return {.result = NameCheck::Failed, .holder = {}};
    }
    Succeeded();
    // The default AddressCheck means Free with no holder.
    if (db.IsEOF()) return {};
    return {.result = NameCheck::Taken, .holder = db.GetText(0)};
}

// Last step of both inserts. They do not check their own statements: after a failure the
// connection ignores further calls, and it is noticed here. On each return of 0 the caller's
// transaction is left uncommitted and rolls back.
int32_t CDeviceDatabase::CommitNewRow(DbConnection& db, DbTransaction& transaction, const char* kind) {
    const int64_t id = db.LastInsertId();
    if (db.Failed()) {
        Fail(db);
        return 0;
    }
    // Ids live in 32-bit fields everywhere else; one past them is refused, never wrapped.
    if (id > std::numeric_limits<int32_t>::max()) {
        Fail(DbFailure::Other, std::string(kind) + " ids exhausted");
        return 0;
    }
    if (!transaction.Commit()) {
        Fail(db);
        return 0;
    }
    Succeeded();
    return static_cast<int32_t>(id);
}

int32_t CDeviceDatabase::InsertPort(const PortRecord& port) {
    const CModbusR::_tagCommParam& p = port.param;
    DbConnection db(path_, busyTimeoutMs_);
    DbTransaction transaction(db);
    // The 0 excludes no row, as engine-given ids start at 1. A failed check counts as "not taken"
    // on the next line, but the insert then does nothing and CommitNewRow reports the error.
    const std::optional<bool> taken = AnyRow(db, kPortNameTaken, {port.name, int64_t{0}});
    if (taken.value_or(false)) {
        Fail(DbFailure::NameTaken, port.name);
        return 0;
    }
    // Bound text is held as a string_view, so these copies must outlive the Execute call.
    const std::string serial = std::string(platform::FixedFieldText(p.COM)),
                      domain = std::string(platform::FixedFieldText(p.StrDomain)),
                      ip = std::string(platform::FixedFieldText(p.StrIP));
    db.Execute(
        "INSERT INTO ModuleTable (ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, TCPMode, TCPPort, "
        "StrDomain, StrIP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {port.name, int64_t{p.CommSleep}, int64_t{p.Type}, serial, int64_t{p.Baudrate}, int64_t{p.Parity},
         int64_t{p.TCPMode}, int64_t{p.TCPPort}, domain, ip});
    return CommitNewRow(db, transaction, "port");
}

int32_t CDeviceDatabase::InsertEquip(const EquipRecord& equip) {
    DbConnection db(path_, busyTimeoutMs_);
    DbTransaction transaction(db);
    // Checked under the write lock, so the port cannot be deleted between this check and the
    // insert.
    const std::optional<bool> portThere = AnyRow(db, "SELECT 1 FROM ModuleTable WHERE ID = ?", {int64_t{equip.portId}});
    if (portThere && !*portThere) {
        Fail(DbFailure::NoSuchRow, std::to_string(equip.portId));
        return 0;
    }
    const std::optional<bool> taken = AnyRow(db, kEquipNameTaken, {equip.name, int64_t{equip.portId}, int64_t{0}});
    if (taken.value_or(false)) {
        Fail(DbFailure::NameTaken, equip.name);
        return 0;
    }
    db.Execute(
        "INSERT INTO EquipTable (EquipName, EquipAddr, ReadInt, ReadFrq, BreakType, Status, ModuleID, BKClr) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {equip.name, int64_t{equip.addr}, int64_t{equip.readInt}, int64_t{equip.readFrq}, int64_t{equip.breakType},
         int64_t{equip.status}, int64_t{equip.portId}, int64_t{equip.bkClr}});
    return CommitNewRow(db, transaction, "instrument");
}

bool CDeviceDatabase::UpdatePort(const PortRecord& port) {
    const CModbusR::_tagCommParam& p = port.param;
    DbConnection db(path_, busyTimeoutMs_);
    DbTransaction transaction(db);
    const std::optional<bool> taken = AnyRow(db, kPortNameTaken, {port.name, int64_t{port.id}});
    if (taken.value_or(false)) return Fail(DbFailure::NameTaken, port.name);
    const std::string serial = std::string(platform::FixedFieldText(p.COM)),
                      domain = std::string(platform::FixedFieldText(p.StrDomain)),
                      ip = std::string(platform::FixedFieldText(p.StrIP));
    db.Execute(
        "UPDATE ModuleTable SET ModuleName = ?, CommSleep = ?, ModuleType = ?, Serial = ?, Baudrate = ?, Parity = ?, "
        "TCPMode = ?, TCPPort = ?, StrDomain = ?, StrIP = ? WHERE ID = ?",
        {port.name, int64_t{p.CommSleep}, int64_t{p.Type}, serial, int64_t{p.Baudrate}, int64_t{p.Parity},
         int64_t{p.TCPMode}, int64_t{p.TCPPort}, domain, ip, int64_t{port.id}});
    // The order matters: a failed statement also changes no rows and would be reported as a
    // missing row. SQLite counts matched rows, so saving unchanged values still counts as 1.
    if (db.Failed()) return Fail(db);
    if (db.Changes() == 0) return Fail(DbFailure::NoSuchRow, std::to_string(port.id));
    if (!transaction.Commit()) return Fail(db);
    Succeeded();
    return true;
}

// Neither reads nor writes equip.portId; the port comes from the stored row. With an unknown id
// the inner select gives null, no name matches, and the update then reports NoSuchRow.
bool CDeviceDatabase::UpdateEquip(const EquipRecord& equip) {
    DbConnection db(path_, busyTimeoutMs_);
    DbTransaction transaction(db);
    // The name must be free among the instruments of the port the row is on.
    const std::optional<bool> taken = AnyRow(db,
                                             "SELECT 1 FROM EquipTable WHERE EquipName = ? AND ID <> ? AND ModuleID = "
                                             "(SELECT ModuleID FROM EquipTable WHERE ID = ?) LIMIT 1",
                                             {equip.name, int64_t{equip.id}, int64_t{equip.id}});
    if (taken.value_or(false)) return Fail(DbFailure::NameTaken, equip.name);
    db.Execute(
        "UPDATE EquipTable SET EquipName = ?, EquipAddr = ?, ReadInt = ?, ReadFrq = ?, BreakType = ?, Status = ?, "
        "BKClr = ? WHERE ID = ?",
        {equip.name, int64_t{equip.addr}, int64_t{equip.readInt}, int64_t{equip.readFrq}, int64_t{equip.breakType},
         int64_t{equip.status}, int64_t{equip.bkClr}, int64_t{equip.id}});
    if (db.Failed()) return Fail(db);
    if (db.Changes() == 0) return Fail(DbFailure::NoSuchRow, std::to_string(equip.id));
    if (!transaction.Commit()) return Fail(db);
    Succeeded();
    return true;
}

bool CDeviceDatabase::DeletePort(int32_t id) {
    DbConnection db(path_, busyTimeoutMs_);
    DbTransaction transaction(db);
    db.Execute("DELETE FROM ModuleTable WHERE ID = ?", {int64_t{id}});
    if (db.Failed()) return Fail(db);
    // Must be read before the second delete, since Changes() covers only the last statement, and a
    // port without instruments would give 0 there.
    if (db.Changes() == 0) return Fail(DbFailure::NoSuchRow, std::to_string(id));
    db.Execute("DELETE FROM EquipTable WHERE ModuleID = ?", {int64_t{id}});
    if (db.Failed() || !transaction.Commit()) return Fail(db);
    Succeeded();
    return true;
}

// A single statement is atomic by itself in SQLite, so no transaction is opened.
bool CDeviceDatabase::DeleteEquip(int32_t id) {
    DbConnection db(path_, busyTimeoutMs_);
    db.Execute("DELETE FROM EquipTable WHERE ID = ?", {int64_t{id}});
    if (db.Failed()) return Fail(db);
    if (db.Changes() == 0) return Fail(DbFailure::NoSuchRow, std::to_string(id));
    Succeeded();
    return true;
}

}  // namespace device_db
