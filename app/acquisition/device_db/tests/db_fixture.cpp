/*
 * Builds records and raw files for the device database tests. The record builders set fixed values
 * and leave the id to be filled in after an insert; their texts go through a checked copy, so one
 * that does not fit its field fails the running test. RunSql and the file helpers go round the
 * database class, so tests can plant rows and bytes of their own and look at the file
 * independently.
 */
#include "db_fixture.h"

#include <fstream>
#include <sstream>

#include "run_python.h"

namespace device_db_test {

device_db::PortRecord SerialPort(const std::string& name, const std::string& device) {
    device_db::PortRecord port;
    port.name = name;
    port.param.CommSleep = 200;
    port.param.Type = 0;
    EXPECT_TRUE(platform::CopyToFixedField(port.param.COM, device));
    port.param.Baudrate = 9600;
    port.param.Parity = 2;
    port.param.TCPPort = 502;
    return port;
}

device_db::PortRecord TcpPort(const std::string& name, const std::string& ip, const std::string& host) {
    device_db::PortRecord port;
    port.name = name;
    port.param.CommSleep = 20;
    port.param.Type = 1;
    port.param.Baudrate = 9600;
    port.param.TCPMode = 1;
    EXPECT_TRUE(platform::CopyToFixedField(port.param.StrIP, ip));
    EXPECT_TRUE(platform::CopyToFixedField(port.param.StrDomain, host));
    port.param.TCPPort = 1502;
    return port;
}

device_db::EquipRecord Equip(const std::string& name, int32_t portId) {
    device_db::EquipRecord equip;
    equip.name = name;
    equip.portId = portId;
    equip.addr = 3;
    equip.readInt = 5;
    equip.readFrq = 500;
    equip.breakType = 2;
    equip.bkClr = 0x00102030;
    return equip;
}

std::string RunSql(const std::string& path, const std::string& sql) {
    const testing_support::PythonResult result = testing_support::RunPython(
        R"(import sqlite3, sys
try:
    db = sqlite3.connect(sys.argv[1])
    db.executescript(sys.argv[2])
    db.commit()
except Exception as e:
    print(e)
)",
        {path, sql});
    // The script catches its own SQL errors and still exits with 0, so a non-zero exit means it
    // did not run through; without this text that could pass for success.
    if (result.exitCode != 0) return "python3 failed";
    return result.output;
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace device_db_test
