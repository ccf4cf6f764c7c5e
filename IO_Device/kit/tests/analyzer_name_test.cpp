// GetAnalyzer's body: the name and zeros up to and including the declared
// size, and never a byte past it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "module_exports.h"

TEST(AnalyzerName, WritesWithinTheDeclaredSizeAndItsZero) {
    struct Case {
        const char* name;
        int declared;
        int result;
        const char* text;
    } cases[] = {
        {"Plotparse", qz_kit::kAnalyzerNameSize38, 0, "Plotparse"},
        {"Tallyparse", qz_kit::kAnalyzerNameSize48, 0, "Tallyparse"},
        {"Recparse", qz_kit::kAnalyzerNameSize48, 0, "Recparse"},
        {"Elevenbytes", qz_kit::kAnalyzerNameSize48, ERANGE, ""},  // no room for its 0
        {"Plotparse", 0, EINVAL, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        std::memset(buffer, 0x5A, sizeof buffer);
        EXPECT_EQ(qz_kit::CopyAnalyzerName(buffer, c.name, c.declared), c.result);
        // The text, zeros to the declared size and its 0, then nothing.
        const std::string text = c.text ? c.text : "";
        const int written = c.text ? c.declared + 1 : 0;
        const std::string expected = text + std::string(static_cast<size_t>(written) - text.size(), '\0') +
                                     std::string(static_cast<size_t>(16 - written), '\x5A');
        EXPECT_EQ(std::string(buffer, sizeof buffer), expected);
    }
    EXPECT_EQ(qz_kit::CopyAnalyzerName(nullptr, "Plotparse", qz_kit::kAnalyzerNameSize38), EINVAL);
}
