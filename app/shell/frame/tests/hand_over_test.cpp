// The hand-over message: every argument survives, any prefix is incomplete,
// and broken or oversized messages are refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/frame/core/hand_over.h"

namespace frame {
namespace {

TEST(HandOver, RoundTripKeepsEveryArgumentAndEachPrefixIsIncomplete) {
    const std::vector<std::string> arguments{"/data/a b/file one.HNV", "relative/x.juq", "", "中文/文件.HNV",
                                             std::string("nul\0inside", 10)};
    const std::string bytes = EncodeHandOver(arguments);
    std::vector<std::string> decoded;
    ASSERT_EQ(DecodeHandOver(bytes, &decoded), HandOverParse::Complete);
    EXPECT_EQ(decoded, arguments);
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_EQ(DecodeHandOver(std::string_view(bytes).substr(0, n), nullptr), HandOverParse::Incomplete) << n;
    }
}

TEST(HandOver, EmptyListIsAHandOverToo) {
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

TEST(HandOver, SocketPathIsPerUserInTheRuntimeFolder) {
    setenv("XDG_RUNTIME_DIR", "/run/user/test", 1);
    const std::string path = InstanceSocketPath();
    EXPECT_EQ(path.rfind("/run/user/test/{7A41F9E2-0C5B-4D83-9E17-6B2AC843D05F}-", 0), 0u) << path;
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(InstanceSocketPath().find("relative"), std::string::npos) << "only an absolute runtime folder";
}

}  // namespace
}  // namespace frame
