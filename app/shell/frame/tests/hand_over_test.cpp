// The hand-over message: every argument survives, any prefix is incomplete,
// and broken or oversized messages are refused; the socket is the user's and
// the desktop's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "shell/frame/core/hand_over.h"

namespace frame {
namespace {

TEST(HandOver, RoundTripKeepsEveryArgumentAndEachPrefixIsIncomplete) {
    // Covers a path with spaces, a relative path, an empty argument, non-ASCII text and an
    // embedded nul. The last needs its length, 3 + 1 + 6 = 10, or the string would end at "nul".
    const std::vector<std::string> arguments{"/data/a b/file one.HNV", "relative/x.juq", "", "中文/文件.HNV",
                                             std::string("nul\0inside", 10)};
    const std::string bytes = EncodeHandOver(arguments);
    std::vector<std::string> decoded;
    ASSERT_EQ(DecodeHandOver(bytes, &decoded), HandOverParse::Complete);
    EXPECT_EQ(decoded, arguments);
    // The receiver decodes after each piece that arrives and aborts on Invalid, so a cut at any
    // byte, even before the first, must read as Incomplete.
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(DecodeHandOver(std::string_view(bytes).substr(0, n), nullptr), HandOverParse::Incomplete) << n;
    }
}

TEST(HandOver, EmptyListIsAHandOverToo) {
    // The old entry shows that decoding replaces the content of the output list and does not
    // append to it.
    std::vector<std::string> decoded{"stale"};
    ASSERT_EQ(DecodeHandOver(EncodeHandOver({}), &decoded), HandOverParse::Complete);
    EXPECT_TRUE(decoded.empty());
}

TEST(HandOver, BrokenMessagesAreRefused) {
    const std::string good = EncodeHandOver({"a"});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // After the five opening bytes comes a four-byte count, low byte first, then a four-byte
    // length before each argument: 01 10 00 00 is 1 + 16 * 256 = 4097. The explicit size 4 keeps
    // the nul bytes. No argument data follows, so the refusal must come from the number alone,
    // without waiting for more.
    std::string tooMany = "TVHO1";
    tooMany += std::string("\x01\x10\x00\x00", 4);  // 4097 arguments
    std::string tooLong = "TVHO1";
    tooLong += std::string("\x01\x00\x00\x00", 4) + std::string("\x01\x10\x00\x00", 4);  // 4097 bytes
    const Case cases[] = {
        {"other magic", "XXXX" + good.substr(4)}, {"first byte wrong", "Q"},      {"trailing bytes", good + "z"},
        {"too many arguments", tooMany},          {"argument too long", tooLong},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeHandOver(c.bytes, nullptr), HandOverParse::Invalid) << c.what;
}

// Keeps unset apart from empty, so that Restore() can put back exactly what was there.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The first non-empty value of the Wayland, X11 and session names wins. The screen number after
// the display is dropped, so ":1.2" becomes ":1" and finally "_1", and a slash or space turns into
// an underscore, which keeps the key a single file name.
TEST(HandOver, EachDesktopOfAUserHasItsOwnKey) {
    const struct {
        const char* wayland;
        const char* x11;
        const char* session;
        const char* key;
    } cases[] = {
        {"wayland-0", ":0", "3", "wayland-0"},  // an X program of a Wayland desktop meets the others
        {nullptr, ":0", "3", ":0"},
        {"", ":1.2", nullptr, ":1"},  // screens of one display are one desktop
        {nullptr, "host.example:10.0", nullptr, "host.example:10"},
        {nullptr, nullptr, "c7", "c7"},
        {nullptr, "", "", ""},
        {"../x y", nullptr, nullptr, ".._x_y"},
    };
    for (const auto& c : cases) {
        // ':' is no file-name character of ours.
        std::string expected = c.key;
        for (char& ch : expected) ch = ch == ':' ? '_' : ch;
        EXPECT_EQ(DesktopKey(c.wayland, c.x11, c.session), expected) << (c.x11 ? c.x11 : "-");
    }
    // A long name is cut to 40 characters, which bounds the length of the socket path.
    EXPECT_EQ(DesktopKey(std::string(100, 'w').c_str(), nullptr, nullptr).size(), 40u);
}

TEST(HandOver, SocketPathIsPerUserInTheRuntimeFolder) {
    setenv("XDG_RUNTIME_DIR", "/run/user/test", 1);
    const std::string path = InstanceSocketPath();
    EXPECT_EQ(path.rfind("/run/user/test/{7A41F9E2-0C5B-4D83-9E17-6B2AC843D05F}-", 0), 0u) << path;
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(InstanceSocketPath().find("relative"), std::string::npos) << "only an absolute runtime folder";
    // Another display of the same user: another instance.
    const std::optional<std::string> wayland = Environment("WAYLAND_DISPLAY"), display = Environment("DISPLAY");
    setenv("XDG_RUNTIME_DIR", "/run/user/test", 1);
    // The Wayland name takes precedence over DISPLAY, so with it set both paths would be equal and
    // the comparison would fail.
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":7", 1);
    const std::string seventh = InstanceSocketPath();
    setenv("DISPLAY", ":8", 1);
    EXPECT_NE(InstanceSocketPath(), seventh);
    // The key ends the path after a hyphen, with the colon of ":7" replaced.
    EXPECT_EQ(seventh.substr(seventh.size() - 3), "-_7");
    Restore("WAYLAND_DISPLAY", wayland);
    Restore("DISPLAY", display);
}

}  // namespace
}  // namespace frame
