/*
 * Checks which number is read from the end of a version text, for the default of four characters
 * and for three.
 */
#include "version_number.h"

#include <gtest/gtest.h>

namespace {

// The cut comes before the parsing: "1156x" leaves "156x" and gives 156, while "xx-12" leaves
// "x-12", which starts with no digit or sign and gives 0.
TEST(VersionNumber, ReadsTheNumberTheLastFourCharactersBeginWith) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"K04T77x V2.0.1156", 1156},
        {"1155", 1155},
        {"V1.0-a155", 0},
        {"ab12", 0},
        {"12", 12},
        {"", 0},
        {"x 115", 115},
        {"V -12", -12},
        {"xx-12", 0},
        {"ab12cd", 12},
        {"1156x", 156},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::VersionNumberFromText(c.text), c.number) << '"' << c.text << '"';
}

TEST(VersionNumber, ReadsTheLastThreeCharactersWhereAModelSaysSo) {
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"V1.0-2345", 345}, {"2345", 345}, {"12", 12}, {"x-12", -12}, {"1a2", 1}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(cfg::VersionNumberFromText(c.text, 3), c.number) << '"' << c.text << '"';
}

}  // namespace
