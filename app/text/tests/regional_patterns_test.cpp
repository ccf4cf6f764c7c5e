/*
 * Checks the translation between three notations for dates and times: regional patterns such as
 * yyyy/M/d, strftime formats, and quoted box patterns. The first three tests run tables of input
 * and expected output through one converter each and print the input that fails. The last test
 * covers the replacement of characters that a file name must not hold, starting from a format the
 * date converter made.
 */
#include <gtest/gtest.h>

#include <string>

#include "text/regional_patterns.h"

namespace {

struct PatternCase {
    const char* pattern;
    const char* format;
};

TEST(RegionalPatterns, DatePatternsBecomeStrftimeFormats) {
    // Several run lengths fold into one format: M and MM both give %m, and five y's give %Y just
    // as four do. A literal percent sign is doubled, so "100% d" becomes "100%% %d".
    const PatternCase cases[] = {
        {"yyyy/M/d", "%Y/%m/%d"},
        {"yyyy-MM-dd", "%Y-%m-%d"},
        {"yy.M.d", "%y.%m.%d"},
        {"y/M/d", "%y/%m/%d"},
        {"yyyyy/MM/dd", "%Y/%m/%d"},
        // Runs are whole tokens: never %mMM or %dddd.
        {"d MMMM yyyy", "%d %B %Y"},
        {"ddd, MMM d yyyy", "%a, %b %d %Y"},
        {"dddd dd", "%A %d"},
        {"yyyy年M月d日", "%Y年%m月%d日"},
        {"HH:mm", "HH:mm"},  // time letters mean nothing in a date
        {"100% d", "100%% %d"},
        {"", ""},
    };
    for (const PatternCase& c : cases) EXPECT_EQ(app_text::StrftimeFromDatePattern(c.pattern), c.format) << c.pattern;
}

TEST(RegionalPatterns, TimePatternsBecomeStrftimeFormats) {
    const PatternCase cases[] = {
        {"tt h:mm:ss", "%p %I:%M:%S"},
        {"HH:mm:ss", "%H:%M:%S"},
        {"H:m:s", "%H:%M:%S"},
        {"hh:mm:ss tt", "%I:%M:%S %p"},
        {"h时m分s秒", "%I时%M分%S秒"},
        {"yyyy HH", "yyyy %H"},  // date letters mean nothing in a time
        {"%H", "%%%H"},
    };
    for (const PatternCase& c : cases) EXPECT_EQ(app_text::StrftimeFromTimePattern(c.pattern), c.format) << c.pattern;
}

TEST(RegionalPatterns, StrftimeFormatsBecomeBoxPatterns) {
    // Fields come out bare and everything between them is quoted, with an apostrophe doubled
    // inside the quotes: " o'clock " becomes "' o''clock '".
    const PatternCase cases[] = {
        {"%Y-%m-%d", "yyyy'-'MM'-'dd"},
        {"%d.%m.%Y", "dd'.'MM'.'yyyy"},
        {"%m/%d/%y", "MM'/'dd'/'yy"},
        {"%Y年%m月%d日", "yyyy'年'MM'月'dd'日'"},
        {"%A, %B %e %Y", "dddd', 'MMMM' 'd' 'yyyy"},
        {"%a %b %-d", "ddd' 'MMM' 'd"},
        {"%Ey %Od", "yy' 'dd"},
        {"%F", "yyyy'-'MM'-'dd"},
        {"%H:%M:%S", "HH':'mm':'ss"},
        {"%p %I:%M:%S", "AP' 'hh':'mm':'ss"},
        {"%k.%M", "H'.'mm"},
        {"%T", "HH':'mm':'ss"},
        {"%r", "hh':'mm':'ss' 'AP"},
        // Letters of the box patterns and apostrophes stay text.
        {"Day %d o'clock %H", "'Day 'dd' o''clock 'HH"},
        {"100%% %S", "'100% 'ss"},
        {"", ""},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(app_text::BoxFormatFromStrftime(c.pattern), std::optional<std::string>(c.format)) << c.pattern;
    }
    // One field without a box pattern refuses the whole format, as in "%Z %H", although %H alone
    // converts. A format that breaks off after %, %- or %E is refused too.
    for (const char* unshowable : {"%x", "%U", "%Z %H", "%Y-%", "%-", "%E"}) {
        EXPECT_EQ(app_text::BoxFormatFromStrftime(unshowable), std::nullopt) << unshowable;
    }
}

TEST(RegionalPatterns, FileSafeTextsHoldNoForbiddenCharacter) {
    EXPECT_EQ(app_text::MakeFileSafe(app_text::StrftimeFromDatePattern("yyyy/M/d")), "%Y-%m-%d");
    EXPECT_EQ(app_text::MakeFileSafe("%H:%M:%S"), "%H-%M-%S");
    // Colon and slash turn into hyphens; the other characters replaced here become one space each.
    EXPECT_EQ(app_text::MakeFileSafe(R"(a\b*c?d<e>f|g"h^i:j/k)"), "a b c d e f g h i-j-k");
    EXPECT_EQ(app_text::MakeFileSafe("2025年3月7日 AM.x"), "2025年3月7日 AM.x");
}

}  // namespace
