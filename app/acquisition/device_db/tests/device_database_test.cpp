// The device database in a real SQLite file, read back by Python's own sqlite3
// module: names with apostrophes and CJK, ids that never return, name checks,
// a port deleted with its instruments, rows that do not fit their records.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "acquisition/device_db/device_database.h"
#include "db_fixture.h"
#include "run_python.h"

namespace device_db_test {
namespace {

using device_db::CDeviceDatabase;
using device_db::DbFailure;
using device_db::EquipRecord;
using device_db::NameCheck;
using device_db::PortRecord;

// Every row of both tables as Python reads them: one line per row, texts as
// the hex digits of their UTF-8 bytes.
constexpr const char* kDumpRows = R"(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for row in db.execute('SELECT ID, ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, TCPMode, StrIP, StrDomain, TCPPort FROM ModuleTable ORDER BY ID'):
    print('port', *[v.encode().hex() if isinstance(v, str) else v for v in row])
for row in db.execute('SELECT ID, EquipName, EquipAddr, ReadInt, ReadFrq, BreakType, ModuleID, BKClr, Status FROM EquipTable ORDER BY ID'):
    print('equip', *[v.encode().hex() if isinstance(v, str) else v for v in row])
)";

// Two lower-case digits per byte, high half first, as Python's bytes.hex() writes them: 'A' (0x41)
// gives "41". The loop variable is unsigned because a UTF-8 byte above 0x7F could otherwise be
// negative and index before the table.
std::string Hex(std::string_view text) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : text) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The ports come first, then the instruments, each by ID. A failed run is reported but does not
// stop the test, so the caller then compares against whatever was printed.
std::vector<std::string> DumpRows(const std::string& path) {
    const testing_support::PythonResult result = testing_support::RunPython(kDumpRows, {path});
    EXPECT_EQ(result.exitCode, 0) << "python3 could not read " << path;
    std::vector<std::string> lines;
    std::istringstream in(result.output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compared as text with the script's lines, so the values must keep the order of the ModuleTable
// SELECT in kDumpRows, with one space between them as Python's print puts it. An empty text leaves
// two spaces in a row on both sides. A new column has to be added in both places.
std::string PortLine(const PortRecord& p) {
    const auto& c = p.param;
    std::ostringstream line;
    line << "port " << p.id << ' ' << Hex(p.name) << ' ' << c.CommSleep << ' ' << c.Type << ' '
         << Hex(platform::FixedFieldText(c.COM)) << ' ' << c.Baudrate << ' ' << c.Parity << ' ' << c.TCPMode << ' '
         << Hex(platform::FixedFieldText(c.StrIP)) << ' ' << Hex(platform::FixedFieldText(c.StrDomain)) << ' '
         << c.TCPPort;
    return line.str();
}

// The same agreement with the EquipTable SELECT: the port's id comes after the break type, where
// the query has ModuleID, not next to the instrument's own id.
std::string EquipLine(const EquipRecord& e) {
    std::ostringstream line;
    line << "equip " << e.id << ' ' << Hex(e.name) << ' ' << e.addr << ' ' << e.readInt << ' ' << e.readFrq << ' '
         << e.breakType << ' ' << e.portId << ' ' << e.bkClr << ' ' << e.status;
    return line.str();
}

TEST_F(DeviceDbTest, CreatedFileHasBothTablesWithEngineIds) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    // Field 1 of a table_info row is the column name, and sqlite_master keeps the CREATE
    // statement, where the script looks for AUTOINCREMENT. With that word SQLite does not hand out
    // the id of a deleted row again; a plain rowid key could.
    const testing_support::PythonResult schema = testing_support::RunPython(
        R"(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for table in ('ModuleTable', 'EquipTable'):
    print(table, ','.join(r[1] for r in db.execute('PRAGMA table_info(' + table + ')')))
    print('autoincrement' if 'AUTOINCREMENT' in db.execute("SELECT sql FROM sqlite_master WHERE name=?", (table,)).fetchone()[0] else 'rowid')
)",
        {path()});
    EXPECT_EQ(schema.output,
              "ModuleTable ID,ModuleName,CommSleep,ModuleType,Serial,Baudrate,Parity,TCPMode,StrIP,StrDomain,TCPPort,"
              "Order,Enable\nautoincrement\n"
              "EquipTable ID,EquipName,EquipAddr,ReadInt,ReadFrq,BreakType,ModuleID,BKClr,Status,Order,Enable\n"
              "autoincrement\n");
    // A file is never made over one that is there.
    EXPECT_FALSE(db().CreateDeviceDatabase());
    // The refused second creation must leave the first file usable: the load gives an empty list,
    // which is different from no list.
    const auto list = db().LoadAll();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->ports.empty());
    EXPECT_TRUE(list->refused.empty());
}

TEST_F(DeviceDbTest, NamesWithApostrophesAndCjkGoInAndComeBackAsTheyAre) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    // The quote and bracket in this name would end a pasted SQL string, and the rest would drop
    // EquipTable. It can come back unchanged only if names reach the engine as values.
    PortRecord serial = SerialPort("O'Brien's 端口 '); DROP TABLE EquipTable; --", "/dev/serial/by-id/usb-'x'-if00");
    serial.id = db().InsertPort(serial);
    PortRecord tcp = TcpPort("锅炉房 “二号”", "10.0.0.7", "plc-'north'.example");
    tcp.id = db().InsertPort(tcp);
    ASSERT_GT(serial.id, 0) << db().ErrorText();
    // The order of the ids matters below: the dump is sorted by ID, and the expected lines put the
    // serial port first.
    ASSERT_GT(tcp.id, serial.id);

    EquipRecord a = Equip("温度 'A'", serial.id);
    // All 32 bits set: a colour that must neither be refused nor change its value on the way
    // through the file.
    a.bkClr = 0xFFFFFFFF;
    a.id = db().InsertEquip(a);
    EquipRecord b = Equip("Flow \"B\" ' 流量", tcp.id);
    b.addr = 247;
    b.id = db().InsertEquip(b);
    ASSERT_GT(a.id, 0) << db().ErrorText();
    ASSERT_GT(b.id, a.id);

    // Python reads the rows before LoadAll does, so a mistake the class made alike in writing and
    // in reading cannot cancel itself out.
    EXPECT_EQ(DumpRows(path()),
              (std::vector<std::string>{PortLine(serial), PortLine(tcp), EquipLine(a), EquipLine(b)}));

    const auto list = db().LoadAll();
    ASSERT_TRUE(list) << db().ErrorText();
    ASSERT_EQ(list->ports.size(), 2u);
    EXPECT_EQ(PortLine(list->ports[0].port), PortLine(serial));
    EXPECT_EQ(PortLine(list->ports[1].port), PortLine(tcp));
    ASSERT_EQ(list->ports[0].equips.size(), 1u);
    EXPECT_EQ(EquipLine(list->ports[0].equips[0]), EquipLine(a));
    EXPECT_EQ(EquipLine(list->ports[1].equips[0]), EquipLine(b));

    const auto ports = db().ListPorts();
    ASSERT_TRUE(ports);
    // Pairs of id and name, expected in the order of the ids.
    EXPECT_EQ(*ports, (std::vector<std::pair<int32_t, std::string>>{{serial.id, serial.name}, {tcp.id, tcp.name}}));
}

TEST_F(DeviceDbTest, UpdatesWriteEveryValueAndKeepTheInstrumentsPort) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    PortRecord port = SerialPort("Line 1", "/dev/ttyUSB0");
    port.id = db().InsertPort(port);
    const int32_t other = db().InsertPort(SerialPort("Line 2", "/dev/ttyUSB1"));
    EquipRecord equip = Equip("Boiler", port.id);
    equip.id = db().InsertEquip(equip);

    // TcpPort returns a whole new record, id included, so the id is saved here and put back; the
    // update finds its row by it.
    const int32_t portId = port.id;
    // The port turns from a serial one into a TCP one, so columns that only SerialPort fills, such
    // as COM and Parity, must be overwritten as well and not keep their old values.
    port = TcpPort("Line 1 'renamed'", "192.168.1.20", "gw.local");
    port.id = portId;
    ASSERT_TRUE(db().UpdatePort(port)) << db().ErrorText();
    equip.name = "Boiler ‘2’";
    equip.addr = 9;
    equip.readInt = 1800;
    equip.readFrq = 250;
    equip.breakType = 6;
    equip.status = 1;
    equip.bkClr = 0x00FF8040;
    equip.portId = other;  // not moved: an instrument stays on its port
    ASSERT_TRUE(db().UpdateEquip(equip)) << db().ErrorText();

    const auto list = db().LoadAll();
    ASSERT_TRUE(list);
    EXPECT_EQ(PortLine(list->ports[0].port), PortLine(port));
    ASSERT_EQ(list->ports[0].equips.size(), 1u);
    // The row stayed on its first port, so the expected line needs that port's id again before the
    // comparison.
    equip.portId = port.id;
    EXPECT_EQ(EquipLine(list->ports[0].equips[0]), EquipLine(equip));

    // Rows that are not there are not made.
    port.id = 999;
    // The old name belongs to the real row, so under id 999 it would count as taken. A free name
    // leaves the missing row as the only reason to refuse.
    port.name = "nowhere";
    EXPECT_FALSE(db().UpdatePort(port));
    EXPECT_EQ(db().Failure(), DbFailure::NoSuchRow);
    // The instrument keeps a name that the real row already has on that port, and the missing row
    // is still the reason expected.
    equip.id = 999;
    EXPECT_FALSE(db().UpdateEquip(equip));
    EXPECT_EQ(db().Failure(), DbFailure::NoSuchRow);
}

TEST_F(DeviceDbTest, NameChecksFollowPortsAndRefuseWhenTheyCannotAnswer) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    const int32_t p1 = db().InsertPort(SerialPort("Hall 'A'", "/dev/ttyS0"));
    const int32_t p2 = db().InsertPort(SerialPort("Hall 'B'", "/dev/ttyS1"));
    const int32_t e1 = db().InsertEquip(Equip("Meter '1'", p1));
    ASSERT_GT(e1, 0);

    struct Case {
        const char* what;
        NameCheck result;
        NameCheck expected;
    };
    // The checks run while this table is being built, before the refused writes below, so they see
    // the same three rows. The last argument names the row that may keep its name: p1 is free to
    // stay "Hall 'A'" but meets p2 when it asks for "Hall 'B'". Instrument names need to differ
    // only within one port.
    const Case cases[] = {
        {"new port, name taken", db().CheckPortName("Hall 'A'"), NameCheck::Taken},
        {"new port, free name", db().CheckPortName("Hall 'C'"), NameCheck::Free},
        {"port keeps its own name", db().CheckPortName("Hall 'A'", p1), NameCheck::Free},
        {"port takes another's name", db().CheckPortName("Hall 'B'", p1), NameCheck::Taken},
        {"instrument name taken on its port", db().CheckEquipName("Meter '1'", p1), NameCheck::Taken},
        {"same instrument name on another port", db().CheckEquipName("Meter '1'", p2), NameCheck::Free},
        {"instrument keeps its own name", db().CheckEquipName("Meter '1'", p1, e1), NameCheck::Free},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

    // A taken name is refused by the insert and the update too.
    EXPECT_EQ(db().InsertPort(SerialPort("Hall 'A'", "/dev/ttyS2")), 0);
    // An insert answers 0 when it made no row, and the reason is in Failure(). It is read straight
    // after each refused call, because the next call may set another.
    EXPECT_EQ(db().Failure(), DbFailure::NameTaken);
    EXPECT_EQ(db().InsertEquip(Equip("Meter '1'", p1)), 0);
    EXPECT_EQ(db().Failure(), DbFailure::NameTaken);
    PortRecord rename = SerialPort("Hall 'A'", "/dev/ttyS1");
    rename.id = p2;
    EXPECT_FALSE(db().UpdatePort(rename));
    EXPECT_EQ(db().Failure(), DbFailure::NameTaken);
    // An instrument needs its port.
    EXPECT_EQ(db().InsertEquip(Equip("Orphan", 777)), 0);
    EXPECT_EQ(db().Failure(), DbFailure::NoSuchRow);
    // Two ports and one instrument, as before: none of the refused writes left a row behind.
    EXPECT_EQ(DumpRows(path()).size(), 3u);

    // A check that cannot be answered never says "free".
    WriteFile(path(), std::string(4096, 'x'));
    // The file now starts with 'x' bytes instead of SQLite's header, so the query cannot run.
    // Failed is an answer of its own so that a caller cannot take an unread database for a free
    // name.
    EXPECT_EQ(db().CheckPortName("anything"), NameCheck::Failed);
    EXPECT_EQ(db().CheckEquipName("anything", p1), NameCheck::Failed);
    EXPECT_FALSE(db().ErrorText().empty());
}

TEST_F(DeviceDbTest, DeletedIdsAreNeverGivenAgain) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    const int32_t p1 = db().InsertPort(SerialPort("P1", "/dev/ttyS0"));
    const int32_t p2 = db().InsertPort(SerialPort("P2", "/dev/ttyS1"));
    const int32_t e1 = db().InsertEquip(Equip("E1", p2));
    const int32_t e2 = db().InsertEquip(Equip("E2", p2));
    const int32_t e3 = db().InsertEquip(Equip("E3", p1));

    ASSERT_TRUE(db().DeleteEquip(e3));
    // The deleted row had the highest id, the case where a plain rowid would be given again. In a
    // new file e1 to e3 are 1 to 3, so this instrument gets 4 and not 3.
    EXPECT_GT(db().InsertEquip(Equip("E3", p1)), e3);
    ASSERT_TRUE(db().DeletePort(p2));
    // The name is free again once its port is deleted, but the id is not: with p1 = 1 and p2 = 2,
    // this port gets 3.
    const int32_t p3 = db().InsertPort(SerialPort("P2", "/dev/ttyS1"));
    EXPECT_GT(p3, p2);
    const int32_t e4 = db().InsertEquip(Equip("E1", p3));
    // The second "E3" already took e3 + 1, so the next id must be above that: 5 when e3 is 3. It
    // must not fall back to 1 or 2 either, although those rows went with p2.
    EXPECT_GT(e4, e3 + 1);
    EXPECT_NE(e4, e1);
    EXPECT_NE(e4, e2);

    // The port went with its instruments; missing rows delete nothing.
    const auto list = db().LoadAll();
    ASSERT_TRUE(list);
    // What is left is P1 with the second "E3" and the new P2 with "E1", so two ports with one
    // instrument each.
    ASSERT_EQ(list->ports.size(), 2u);
    EXPECT_EQ(list->ports[0].equips.size(), 1u);
    EXPECT_EQ(list->ports[1].equips.size(), 1u);
    // LoadAll passes over instruments whose port is gone, so the raw count is needed to show that
    // the old E1 and E2 were deleted and not left without a port: two ports and two instruments
    // make four.
    EXPECT_EQ(DumpRows(path()).size(), 4u);
    EXPECT_FALSE(db().DeletePort(p2));
    EXPECT_EQ(db().Failure(), DbFailure::NoSuchRow);
    EXPECT_FALSE(db().DeleteEquip(e1));
    EXPECT_EQ(DumpRows(path()).size(), 4u);
}

TEST_F(DeviceDbTest, PortIdsAreThirtyTwoBit) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    // 40000 does not fit a signed 16-bit number, where it would turn into -25536. The row is
    // planted from outside because InsertPort lets the engine choose the id.
    ASSERT_EQ(RunSql(path(),
                     "INSERT INTO ModuleTable (ID, ModuleName, CommSleep, ModuleType, Serial, Baudrate, "
                     "Parity, TCPMode, StrIP, StrDomain, TCPPort) "
                     "VALUES (40000, 'high', 200, 0, '/dev/ttyS0', 9600, 0, 0, '', '', 502)"),
              "");
    const int32_t next = db().InsertPort(SerialPort("next", "/dev/ttyS1"));
    // AUTOINCREMENT goes on from the largest id the table has held, even one that was given by
    // hand: 40000 + 1.
    EXPECT_EQ(next, 40001);
    ASSERT_GT(db().InsertEquip(Equip("on high", 40000)), 0);
    const auto ports = db().ListPorts();
    ASSERT_TRUE(ports);
    EXPECT_EQ(ports->front().first, 40000);
    const auto list = db().LoadAll();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ports.front().port.id, 40000);
    EXPECT_EQ(list->ports.front().equips.front().portId, 40000);
}

TEST_F(DeviceDbTest, RowsThatDoNotFitAreLeftOutAndNamed) {
    ASSERT_TRUE(db().CreateDeviceDatabase());
    const int32_t good = db().InsertPort(TcpPort("good", "10.0.0.1", "host"));
    ASSERT_GT(db().InsertEquip(Equip("fine", good)), 0);
    const std::string longPath = "/dev/" + std::string(123, 'p');  // 128 bytes: no room for the terminator
    // Each refused row has one value that does not fit, so the column named for it is certain. The
    // address of row 11 has 16 characters where 15 fit, and the host of row 12 has 64 where 63
    // fit; row 15 holds exactly 15 and 63 and must load. The id 3000000000 is above 2147483647.
    // The address 4294967296 is 2^32, which would become a believable 0 if it were simply cut to
    // 32 bits.
    ASSERT_EQ(RunSql(path(),
                     "INSERT INTO ModuleTable (ID, ModuleName, CommSleep, ModuleType, Serial, Baudrate, Parity, "
                     "TCPMode, StrIP, StrDomain, TCPPort) VALUES "
                     "(10, 'long serial', 200, 0, '" +
                         longPath +
                         "', 9600, 0, 0, '', '', 502),"
                         "(11, 'long ip', 200, 1, '', 9600, 0, 0, '192.168.100.100x', '', 502),"
                         "(12, 'long host', 200, 1, '', 9600, 0, 1, '', '" +
                         std::string(64, 'h') +
                         "', 502),"
                         "(13, 'no baud', 200, 0, '/dev/ttyS0', NULL, 0, 0, '', '', 502),"
                         "(14, 'text port', 200, 0, '/dev/ttyS0', 9600, 0, 0, '', '', 'http'),"
                         "(15, 'fits', 200, 1, '', 9600, 0, 1, '" +
                         std::string(15, '1') + "', '" + std::string(63, 'h') +
                         "', 502),"
                         "(3000000000, 'huge id', 200, 0, '/dev/ttyS0', 9600, 0, 0, '', '', 502);"
                         "INSERT INTO EquipTable (ID, EquipName, EquipAddr, ReadInt, ReadFrq, BreakType, ModuleID, "
                         "BKClr, Status) VALUES "
                         "(20, 'big address', 4294967296, 2, 1000, 0, " +
                         std::to_string(good) +
                         ", 0, 0),"
                         "(21, 'on long serial', 1, 2, 1000, 0, 10, 0, 0),"
                         "(22, 'no port', 1, 2, 1000, 0, 99, 0, 0),"
                         "(23, 'signed colour', 1, 2, 1000, 0, 15, -1, 0)"),
              "");
    const auto list = db().LoadAll();
    ASSERT_TRUE(list) << db().ErrorText();
    std::vector<std::string> loaded, refused;
    for (const auto& entry : list->ports) {
        loaded.push_back(entry.port.name);
        for (const auto& equip : entry.equips) loaded.push_back(equip.name);
    }
    for (const auto& row : list->refused) refused.push_back(row.name + ":" + row.column);
    // Each port's name is followed by those of its instruments. "on long serial" and "no port" are
    // in neither list: an instrument whose port was not loaded is passed over without a refusal of
    // its own.
    EXPECT_EQ(loaded, (std::vector<std::string>{"good", "fine", "fits", "signed colour"}));
    EXPECT_EQ(refused, (std::vector<std::string>{"long serial:Serial", "long ip:StrIP", "long host:StrDomain",
                                                 "no baud:Baudrate", "text port:TCPPort", "huge id:ID",
                                                 "big address:EquipAddr"}));
    // Refused ports take no place in the list, so "fits" is at index 1, right after "good". The
    // stored -1 has the same 32 bits as 0xFFFFFFFF, so a colour written as a signed number is
    // accepted as well as the unsigned form InsertEquip writes.
    EXPECT_EQ(list->ports[1].equips[0].bkClr, 0xFFFFFFFFu);
    EXPECT_EQ(platform::FixedFieldText(list->ports[1].port.param.StrDomain), std::string(63, 'h'));
}

}  // namespace
}  // namespace device_db_test
