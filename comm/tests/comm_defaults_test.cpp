// The link defaults in Config.ini: defaults on a missing file, a round trip
// through our writer, and the written file read by an independent INI reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "modbus_r.h"
#include "platform/serial_ports.h"

namespace {

// The tests here all work on this one file, so each sets up its content itself, and they must not
// run at the same time in one directory.
std::string ProgramConfig() { return CModbusR::GetModulePath() + "Config.ini"; }

// Collects standard output only and drops the exit status: a command that fails shows up as text
// that differs from the expected.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[256];
    while (fgets(buf, sizeof buf, pipe)) out += buf;
    pclose(pipe);
    return out;
}

}  // namespace

TEST(CommDefaults, MissingFileGivesTheDefaults) {
    std::remove(ProgramConfig().c_str());
    CModbusR::_tagCommParam p;
    // A field that GetCommParam leaves alone keeps this pattern and cannot pass for a default of
    // 0.
    std::memset(&p, 0x5A, sizeof p);
    CModbusR::GetCommParam(p);
    EXPECT_EQ(p.Addr, 1);
    EXPECT_EQ(p.Type, 0);
    const std::vector<std::string> ports = platform::ListSerialPorts();
    EXPECT_EQ(p.COM, ports.empty() ? "COM1" : ports.front()) << "the first port of the machine";
    EXPECT_EQ(p.Baudrate, 9600);
    EXPECT_EQ(p.Parity, 0);
    EXPECT_EQ(p.TCPPort, 502);
    EXPECT_EQ(p.TCPMode, 1) << "a file without TCPMode must still connect to the Domain text";
    EXPECT_STREQ(p.StrIP, "");
    EXPECT_STRNE(p.StrDomain, "");
    EXPECT_EQ(p.CommSleep, 0);
}

TEST(CommDefaults, WriteThenReadBackAndAnIndependentReaderAgrees) {
    // The numbers set below all differ from the defaults checked above, so one lost on the way to
    // the file cannot come back right by chance.
    CModbusR::_tagCommParam written{};
    written.Addr = 17;
    written.Type = 1;
    written.CommSleep = 20;
    std::snprintf(written.COM, sizeof written.COM, "/dev/ttyUSB3");
    written.Baudrate = 19200;
    written.Parity = 2;
    written.TCPMode = 0;
    std::snprintf(written.StrIP, sizeof written.StrIP, "10.1.2.3");
    std::snprintf(written.StrDomain, sizeof written.StrDomain, "meter-7.plant.example");
    written.TCPPort = 5020;
    CModbusR::SetCommParam(written);

    CModbusR::_tagCommParam read{};
    CModbusR::GetCommParam(&read);
    // Compares whole arrays, so the bytes behind each text's end count too; both structs start
    // zeroed for that.
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // Interpolation is off so that a % in a value stays plain text. CommSleep, TCPMode and IP are
    // not printed; only the round trip above covers them.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser(interpolation=None)\n"
        "c.read(sys.argv[1],encoding='utf-8')\n"
        "print(c['ComParm']['Addr'],c['ComParm']['Type'],c['SerialParm']['Baudrate'],"
        "c['SerialParm']['Parity'],c['SerialParm']['COM'],c['Enthernet']['port'],c['Enthernet']['Domain'])\n";
    const std::string scriptFile = CModbusR::GetModulePath() + "read_config.py";
    // The temporary stream is closed at the end of this statement, so the script is fully on disk
    // before Python starts.
    std::ofstream(scriptFile) << script;
    EXPECT_EQ(RunCommand("/usr/bin/python3 " + scriptFile + " " + ProgramConfig()),
              "17 1 19200 2 /dev/ttyUSB3 5020 meter-7.plant.example\n");
}

TEST(CommDefaults, OverlongTextsAreCutToTheirFields) {
    std::ofstream(ProgramConfig()) << "[Enthernet]\nDomain=" << std::string(200, 'd') << "\nIP=1234567890.1234567890\n";
    CModbusR::_tagCommParam p{};
    CModbusR::GetCommParam(p);
    EXPECT_EQ(std::string(p.StrDomain), std::string(sizeof p.StrDomain - 1, 'd'));
    // The IP text has 21 characters, so this holds only while StrIP is at most 22 bytes; the last
    // byte is left for the terminator.
    EXPECT_EQ(std::string(p.StrIP).size(), sizeof p.StrIP - 1);
}

TEST(CommDefaults, CommSleepIsReadWithinItsRange) {
    struct Case {
        const char* text;
        int taken;
    } cases[] = {{"20", 20}, {"500", 500}, {"-7", 0}, {"2147483647", 30000}, {"30001", 30000}};
    // Values outside 0 to 30000 are moved to the nearer end, not replaced by the default: 30001
    // gives 30000, -7 gives 0.
    for (const auto& c : cases) {
        std::ofstream(ProgramConfig()) << "[ComParm]\nCommSleep=" << c.text << "\n";
        CModbusR::_tagCommParam p{};
        CModbusR::GetCommParam(p);
        EXPECT_EQ(p.CommSleep, c.taken) << c.text;
    }
}
