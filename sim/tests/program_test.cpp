// instrument-sim as a program: its command line, its first line, its signals,
// and mbpoll (a separate Modbus master program) talking to it.
#include <gtest/gtest.h>
#include <modbus.h>
#include <signal.h>
#include <sys/stat.h>

#include <regex>

#include "sim/live_motion.h"
#include "sim/models.h"
#include "test_support.h"

namespace {

using simtest::ChildProcess;
using simtest::ProgramPath;

// Runs instrument-sim as a child process and judges it by what a caller sees: its first line, its
// exit status, its two output streams and its answers on the line. Tests that talk to it wait for
// the first line, take the port or the pseudo-terminal path from it, and only then connect.
// libmodbus covers short reads and the commit, while mbpoll checks writes, reads and several
// instruments sharing one line. Expected register contents for the models come from a slave
// configured inside the test process, with the values that move over time removed from both sides.
const std::string kMbpoll = "/usr/bin/mbpoll";

// Puts the program's path in front, since ChildProcess takes the program and its arguments as one
// list.
std::vector<std::string> Sim(std::vector<std::string> args) {
    args.insert(args.begin(), ProgramPath("instrument-sim"));
    return args;
}

// Reads `count` holding registers from `first` with libmodbus.
std::vector<uint16_t> ReadWithLibmodbus(modbus_t* ctx, int slave, int first, int count) {
    // Starts as zeros and stays so if the read fails. Callers that expect zeros would then still
    // match, so the check of the returned count below is what reports the failure.
    std::vector<uint16_t> values(static_cast<size_t>(count));
    modbus_set_slave(ctx, slave);
    // Five seconds in place of libmodbus's default of half a second, so that a busy machine does
    // not fail the test.
    modbus_set_response_timeout(ctx, 5, 0);
    if (modbus_connect(ctx) != 0) {
        ADD_FAILURE() << "connect: " << modbus_strerror(errno);
        // This function takes over the context and frees it on both paths; callers pass a new one
        // and must not use it again.
        modbus_free(ctx);
        return {};
    }
    const int got = modbus_read_registers(ctx, first, count, values.data());
    EXPECT_EQ(got, count) << modbus_strerror(errno);
    modbus_close(ctx);
    modbus_free(ctx);
    return values;
}

uint16_t PortFrom(const std::string& line) {
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(R"(tcp 127\.0\.0\.1:(\d+))"))) {
        ADD_FAILURE() << "first line: '" << line << "'";
        // Zero stands for failure: it is a request for a free port, never the port a server ends
        // up on.
        return 0;
    }
    return static_cast<uint16_t>(std::stoul(match[1]));
}

std::string PtyFrom(const std::string& line) {
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(R"(pty (/dev/pts/\d+))"))) {
        ADD_FAILURE() << "first line: '" << line << "'";
        return {};
    }
    // Copies the path out of the match, which only refers to the characters of the line.
    return match[1];
}

TEST(InstrumentSim, TcpFirstLineThenServesUntilSigterm) {
    // Port 0 lets the system choose a free port, so tests can run side by side; the first line
    // tells which one it was.
    ChildProcess sim(Sim({"--tcp", "0", "--address", "7"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line) << "no first line";
    const uint16_t port = PortFrom(*line);
    ASSERT_NE(port, 0);
    EXPECT_EQ(ReadWithLibmodbus(modbus_new_tcp("127.0.0.1", port), 7, 0, 3), (std::vector<uint16_t>{0, 0, 0}));
    // Sent only after a read was answered, so the program is known to be serving when the signal
    // arrives. A status of 0 shows that it ended in order and was not killed by the signal.
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.Finish(), 0) << sim.Err();
}

TEST(InstrumentSim, PtyFirstLineThenServesUntilSigint) {
    ChildProcess sim(Sim({"--pty"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line) << "no first line";
    const std::string path = PtyFrom(*line);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
    // The slave side of a pseudo-terminal is a character device, which is what libmodbus opens as
    // a serial port.
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    // No address was given on the command line, so this also checks that the default is 1.
    EXPECT_EQ(ReadWithLibmodbus(modbus_new_rtu(path.c_str(), 9600, 'N', 8, 1), 1, 10, 2),
              (std::vector<uint16_t>{0, 0}));
    sim.Signal(SIGINT);
    EXPECT_EQ(sim.Finish(), 0) << sim.Err();
}

class BadArguments : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadArguments, ExitTwoWithUsage) {
    ChildProcess sim(Sim(GetParam()));
    EXPECT_EQ(sim.Finish(), 2);
    // Nothing may appear on standard output, where a caller would look for the line with the port
    // or path.
    EXPECT_EQ(sim.Out(), "");
    EXPECT_NE(sim.Err().find("Usage: instrument-sim"), std::string::npos) << sim.Err();
}

// Several rows sit just outside a limit: 65536 is one above the highest port and one above a
// 16-bit commit word, 248 one above the highest Modbus address, 0x100000000 one above a 32-bit
// addend. Others have a missing value, trailing characters such as 1x, or two transports at once.
INSTANTIATE_TEST_SUITE_P(
    Table, BadArguments,
    testing::Values(
        std::vector<std::string>{}, std::vector<std::string>{"--tcp"}, std::vector<std::string>{"--tcp", "port"},
        std::vector<std::string>{"--tcp", "65536"}, std::vector<std::string>{"--tcp", "-1"},
        std::vector<std::string>{"--tcp", "0", "--pty"}, std::vector<std::string>{"--pty", "--address", "0"},
        std::vector<std::string>{"--pty", "--address", "248"}, std::vector<std::string>{"--pty", "--address", "1x"},
        std::vector<std::string>{"--pty", "--model"}, std::vector<std::string>{"--pty", "--model", "ZM44744@"},
        std::vector<std::string>{"--pty", "--model", "ZM44744@0"},
        std::vector<std::string>{"--pty", "--model", "ZM44744@x"}, std::vector<std::string>{"--pty", "--verbose"},
        std::vector<std::string>{"--pty", "--model", "T3BS553", "--commit-word", "65536"},
        std::vector<std::string>{"--pty", "--model", "T3BS553", "--commit-word", "0x"},
        std::vector<std::string>{"--pty", "--model", "K55T757", "--checksum-addend", "-1"},
        std::vector<std::string>{"--pty", "--model", "K55T757", "--checksum-addend", "0x100000000"},
        // A guard that no instrument of the line checks.
        std::vector<std::string>{"--pty", "--commit-word", "1"},
        std::vector<std::string>{"--pty", "--model", "ZM44744", "--commit-word", "1"},
        std::vector<std::string>{"--pty", "--model", "T3BS553", "--checksum-addend", "7"}));

TEST(InstrumentSim, TwoInstrumentsAtOneAddressAreRefused) {
    // The second model has no @ part and takes its address from --address, so both end up at 3.
    ChildProcess sim(Sim({"--pty", "--model", "ZM44744@3", "--model", "H7MD724", "--address", "3"}));
    EXPECT_EQ(sim.Finish(), 2);
    EXPECT_EQ(sim.Out(), "");
    EXPECT_NE(sim.Err().find("address 3"), std::string::npos) << sim.Err();
}

TEST(InstrumentSim, UnknownModelIsRefused) {
    ChildProcess sim(Sim({"--tcp", "0", "--model", "RX9000"}));
    EXPECT_EQ(sim.Finish(), 2);
    EXPECT_EQ(sim.Out(), "");
    EXPECT_NE(sim.Err().find("unknown model 'RX9000'"), std::string::npos) << sim.Err();
    EXPECT_NE(sim.Err().find("known models: "), std::string::npos) << sim.Err();
    EXPECT_NE(sim.Err().find("ZM44744"), std::string::npos) << "the refusal lists the models there are";
}

TEST(InstrumentSim, TheGuardsOfTheCommandLineDecideTheCommit) {
    // One guard is given in hexadecimal and one in decimal, so both notations are covered; 4660 is
    // 0x1234.
    ChildProcess sim(Sim({"--tcp", "0", "--model", "K55T748", "--commit-word", "0x5AA5", "--checksum-addend", "4660"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line) << sim.Err();
    modbus_t* ctx = modbus_new_tcp("127.0.0.1", PortFrom(*line));
    ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    modbus_set_slave(ctx, 1);
    modbus_set_response_timeout(ctx, 5, 0);
    // The word goes low byte first: 0x5AA5 is the register value 0xA55A.
    const uint16_t wrong = 0x5AA5;
    const uint16_t right = 0xA55A;
    EXPECT_EQ(modbus_write_registers(ctx, 3600, 1, &wrong), -1);
    EXPECT_EQ(errno, EMBXILVAL) << modbus_strerror(errno);
    EXPECT_EQ(modbus_write_registers(ctx, 3600, 1, &right), 1) << "its blocks carry the addend's checksums";
    // A checksum that no longer holds: the tag of input 1 changed.
    const uint16_t tag = 0x5858;
    // The write itself is accepted, because checksums are looked at only when a commit arrives.
    ASSERT_EQ(modbus_write_registers(ctx, 801, 1, &tag), 1) << modbus_strerror(errno);
    // The same word was taken a moment ago, so this refusal can only come from the checksum.
    EXPECT_EQ(modbus_write_registers(ctx, 3600, 1, &right), -1);
    modbus_close(ctx);
    modbus_free(ctx);
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.Finish(), 0) << sim.Err();
}

TEST(InstrumentSim, HelpGoesToStdoutAndNamesEveryModel) {
    ChildProcess sim(Sim({"--help"}));
    EXPECT_EQ(sim.Finish(), 0);
    const std::string out = sim.Out();
    EXPECT_NE(out.find("Usage: instrument-sim"), std::string::npos) << out;
    // Goes by the simulator's own list of models, so a model added there is checked here without a
    // change.
    for (const sim::Model& model : sim::KnownModels()) {
        // Each name whole, between a space and a comma or the end of its line.
        EXPECT_TRUE(std::regex_search(out, std::regex(" " + model.name + "[,\n]"))) << model.name << "\n" << out;
    }
}

// --- mbpoll ---

// Runs mbpoll to its end; its stdout.
std::string RunMbpoll(std::vector<std::string> args) {
    args.insert(args.begin(), kMbpoll);
    ChildProcess mbpoll(args);
    const auto status = mbpoll.Finish();
    // Reports a failed run but still returns its output; Values then finds fewer lines or none,
    // and the caller's comparison fails as well.
    EXPECT_EQ(status, 0) << "mbpoll " << testing::PrintToString(args) << "\n" << mbpoll.Out() << mbpoll.Err();
    return mbpoll.Out();
}

// The "[reference]: value" lines of a read.
std::vector<std::pair<int, int>> Values(const std::string& out) {
    std::vector<std::pair<int, int>> values;
    // A named object, because the iterator keeps a pointer to the expression for as long as it
    // runs.
    const std::regex line(R"(\[(\d+)\]:\s+(-?\d+))");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it) {
        values.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    }
    return values;
}

// Only references 2 to 4 are written. The zeros at 1 and 5 show that the write neither slipped by
// one register nor ran past its end.
const std::vector<std::pair<int, int>> kWritten{{1, 0}, {2, 11}, {3, 22}, {4, 333}, {5, 0}};

TEST(Mbpoll, WritesAndReadsOverTcp) {
    ChildProcess sim(Sim({"--tcp", "0"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line);
    const std::string port = std::to_string(PortFrom(*line));
    // mbpoll counts references from 1: reference 2 is register 1.
    RunMbpoll({"-m", "tcp", "-a", "1", "-r", "2", "-p", port, "-o", "5", "127.0.0.1", "11", "22", "333"});
    // The option -1 makes mbpoll poll once and exit; without it mbpoll would go on polling and the
    // wait for its end would not return.
    EXPECT_EQ(
        Values(RunMbpoll({"-m", "tcp", "-a", "1", "-r", "1", "-c", "5", "-1", "-p", port, "-o", "5", "127.0.0.1"})),
        kWritten);
}

TEST(Mbpoll, WritesAndReadsOverThePty) {
    ChildProcess sim(Sim({"--pty"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line);
    const std::string path = PtyFrom(*line);
    const std::vector<std::string> serial{"-m", "rtu", "-b", "9600", "-P", "none", "-a", "1", "-o", "5"};
    auto args = serial;
    // The device comes first among the plain arguments, and the values after it turn the call into
    // a write.
    args.insert(args.end(), {"-r", "2", path, "11", "22", "333"});
    RunMbpoll(args);
    // Starts again from the common options, since leftover values would make this a second write.
    // mbpoll has closed the terminal in between, so the read also shows that the simulator
    // survives a master leaving.
    args = serial;
    args.insert(args.end(), {"-r", "1", "-c", "5", "-1", path});
    EXPECT_EQ(Values(RunMbpoll(args)), kWritten);
}

// Holding registers 1 to 68 (mbpoll's references) of the three models, as
// their personalities fill them: each instrument of the line answers its own.
// The live values the program moves are left out.
std::vector<std::pair<int, int>> StillRegisters(const char* model, std::vector<std::pair<int, int>> values) {
    for (const sim::LiveWord& word : sim::LiveWordsAt(model, 0)) {
        // Input registers have an address space of their own, so their addresses say nothing about
        // the holding registers compared here.
        if (word.input) continue;
        // Addresses count from 0 and mbpoll's references from 1: a live word at address 38 removes
        // reference 39.
        std::erase_if(values, [&word](const std::pair<int, int>& value) { return value.first == word.address + 1; });
    }
    return values;
}

std::vector<std::pair<int, int>> ExpectedRegisters(const char* model) {
    // Read directly from memory, without a transport, so the address of this slave does not
    // matter.
    sim::Slave slave;
    sim::FindModel(model)->configure(slave);
    std::vector<std::pair<int, int>> values;
    const std::vector<uint16_t> registers = slave.readHolding(0, 68);
    for (size_t i = 0; i < registers.size(); ++i) values.emplace_back(static_cast<int>(i) + 1, registers[i]);
    return StillRegisters(model, values);
}

TEST(Mbpoll, ReadsEachInstrumentOfALineAtItsAddress) {
    for (const char* transport : {"--pty", "--tcp"}) {
        SCOPED_TRACE(transport);
        std::vector<std::string> args{transport};
        if (std::string(transport) == "--tcp") args.push_back("0");
        args.insert(args.end(), {"--model", "ZM44744@1", "--model", "H7MD724@2", "--model", "Y8BS574@3"});
        ChildProcess sim(Sim(args));
        const auto line = sim.ReadLine();
        ASSERT_TRUE(line);
        // Kept at the end of every mbpoll command, because the device or host in it is a plain
        // argument that follows the options.
        const std::vector<std::string> where =
            std::string(transport) == "--pty"
                ? std::vector<std::string>{"-m", "rtu", "-b", "19200", "-P", "none", PtyFrom(*line)}
                : std::vector<std::string>{"-m", "tcp", "-p", std::to_string(PortFrom(*line)), "127.0.0.1"};
        const auto poll = [&](int address) {
            std::vector<std::string> poll{"-a", std::to_string(address), "-r", "1", "-c", "68", "-1", "-o", "1"};
            poll.insert(poll.end(), where.begin(), where.end());
            return poll;
        };
        EXPECT_EQ(StillRegisters("ZM44744", Values(RunMbpoll(poll(1)))), ExpectedRegisters("ZM44744"));
        EXPECT_EQ(StillRegisters("H7MD724", Values(RunMbpoll(poll(2)))), ExpectedRegisters("H7MD724"));
        EXPECT_EQ(StillRegisters("Y8BS574", Values(RunMbpoll(poll(3)))), ExpectedRegisters("Y8BS574"));
        // Nobody has address 4: mbpoll waits its second out and fails.
        std::vector<std::string> unanswered = poll(4);
        unanswered.insert(unanswered.begin(), kMbpoll);
        // Started directly, since RunMbpoll would report the expected nonzero status as a failure.
        ChildProcess mbpoll(unanswered);
        EXPECT_NE(mbpoll.Finish(), 0);
        EXPECT_TRUE(Values(mbpoll.Out()).empty()) << mbpoll.Out();
        EXPECT_EQ(StillRegisters("H7MD724", Values(RunMbpoll(poll(2)))), ExpectedRegisters("H7MD724"))
            << "the line is still in step";
    }
}

TEST(Mbpoll, ReadsTheCardSlotsOfAT9HS) {
    ChildProcess sim(Sim({"--tcp", "0", "--model", "T9HS748"}));
    const auto line = sim.ReadLine();
    ASSERT_TRUE(line);
    // Reference 40401 is register 40400, the hardware block: two cards of type 1 with eight channels.
    const auto values = Values(RunMbpoll({"-m", "tcp", "-a", "1", "-r", "40401", "-c", "12", "-1", "-o", "2", "-p",
                                          std::to_string(PortFrom(*line)), "127.0.0.1"}));
    // Stops the test on a short answer, before the elements are indexed.
    ASSERT_EQ(values.size(), 12u);
    // The high byte is the card type and the low byte its channels: 0x0108 is type 1 with 8. The
    // second card's word follows six registers later, at index 6.
    EXPECT_EQ(values[0], std::make_pair(40401, 0x0108));
    EXPECT_EQ(values[6], std::make_pair(40407, 0x0108));
}

}  // namespace
