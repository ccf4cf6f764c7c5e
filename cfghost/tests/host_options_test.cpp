// The host's command line and the link parameters it makes of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host_options.h"

namespace cfghost {
namespace {

// Follows arguments through the whole chain: ParseHostOptions fills HostOptions, ApplyOptions
// carries them into a LinkChoice, and LinkParam turns that into the parameters for opening the
// link. The first half takes the TCP path, the second the serial one.
TEST(HostOptions, ParsesPluginLinkAndVersion) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(
        {"/x/K04T77x_en.so", "--tcp", "127.0.0.1:1502", "--address", "7", "--version", "V1156", "--file-mode"}, options,
        error))
        << error;
    EXPECT_EQ(options.plugin, "/x/K04T77x_en.so");
    EXPECT_EQ(options.version, "V1156");
    // --file-mode stands last with no value after it, so it has to parse as a bare switch.
    EXPECT_EQ(options.mode, 1);
    LinkChoice link;
    ApplyOptions(options, link);
    EXPECT_EQ(LinkPlace(link), "127.0.0.1:1502");
    const auto param = LinkParam(link);
    // Stops the test here if the optional is empty, since the lines below dereference it.
    ASSERT_TRUE(param.has_value());
    EXPECT_EQ(param->Type, 1);
    EXPECT_STREQ(param->StrIP, "127.0.0.1");
    // A dotted address goes into StrIP with TCPMode 0; a host name gives TCPMode 1 and fills
    // StrDomain instead.
    EXPECT_EQ(param->TCPMode, 0);
    EXPECT_EQ(param->TCPPort, 1502);
    EXPECT_EQ(param->Addr, 7);

    HostOptions serial;
    ASSERT_TRUE(ParseHostOptions({"--port", "/dev/pts/3", "--baud", "19200"}, serial, error));
    EXPECT_FALSE(serial.version.has_value());
    // Starts as a TCP link on purpose: --port has to switch the existing choice to serial, not
    // merely fill in a port beside it.
    LinkChoice line{.tcp = true, .host = "plant-gw"};
    ApplyOptions(serial, line);
    EXPECT_EQ(LinkPlace(line), "/dev/pts/3");
    const auto lineParam = LinkParam(line);
    ASSERT_TRUE(lineParam.has_value());
    EXPECT_EQ(lineParam->Type, 0);
    EXPECT_STREQ(lineParam->COM, "/dev/pts/3");
    EXPECT_EQ(lineParam->Baudrate, 19200);
}

TEST(HostOptions, AHostNameGoesToTheDomainFieldAndTooLongTextsOpenNothing) {
    const auto named = LinkParam({.tcp = true, .host = "recorder-7.plant", .tcpPort = 502});
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->TCPMode, 1);
    EXPECT_STREQ(named->StrDomain, "recorder-7.plant");
    // A text that is too long yields no parameters at all, not a shortened name that could reach
    // another host.
    EXPECT_FALSE(LinkParam({.tcp = true, .host = std::string(64, 'h')}).has_value());
    EXPECT_FALSE(LinkParam({.port = "/dev/" + std::string(130, 'p')}).has_value());
}

TEST(HostOptions, RefusesBadArguments) {
    // Each row breaks one rule: a missing value, a missing port, a port outside 1 to 65535 (0 and
    // 70000), an empty host, an overlong text, a bad number, an unknown option, a second plugin.
    const std::vector<std::vector<std::string>> cases = {
        {"--port"},
        {"--tcp", "127.0.0.1"},
        {"--tcp", "127.0.0.1:0"},
        {"--tcp", "127.0.0.1:70000"},
        {"--tcp", ":502"},
        {"--port", std::string(200, 'p')},
        {"--address", "x"},
        {"--address", "-1"},
        {"--colour"},
        {"a.so", "b.so"},
    };
    for (const auto& args : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy the check on
        // error.
        HostOptions options;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(args, options, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

// --help and -h ask for the usage wherever they stand; the program prints it
// and ends well without a display, its window system never asked.
TEST(HostOptions, HelpPrintsTheUsage) {
    EXPECT_TRUE(AsksForUsage({"--help"}));
    EXPECT_TRUE(AsksForUsage({"/x/K04T77x_en.so", "--port", "/dev/pts/3", "-h"}));
    EXPECT_FALSE(AsksForUsage({"/x/K04T77x_en.so", "--version", "V1156"}));
    for (const char* option : {"--port", "--tcp", "--address", "--baud", "--version", "--file-mode", "--help"})
        EXPECT_NE(HostUsage().find(option), std::string::npos) << option;

    // env -u removes the variables for the child alone; the test's own environment stays as it is.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + std::string(TAVERIC_BIN_DIR) + "/cfghost --help";
    FILE* program = popen(command.c_str(), "r");
    ASSERT_NE(program, nullptr);
    std::string printed;
    char chunk[512];
    // fread does not terminate the chunk, so exactly the bytes it got are appended; a count of 0
    // ends the loop.
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, program)) > 0;) printed.append(chunk, got);
    // pclose waits for the program and returns its wait status, 0 only for a normal exit with code
    // 0.
    EXPECT_EQ(pclose(program), 0) << printed;
    EXPECT_EQ(printed, HostUsage());
}

}  // namespace
}  // namespace cfghost
