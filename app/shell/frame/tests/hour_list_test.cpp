// The hour list of the save-settings dialog and the choice of the clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/profile.h"
#include "shell/frame/core/hour_list.h"
#include "text/date_time_text.h"

namespace frame {
namespace {

// The index is the hour of the day, and each half starts at twelve: 0 gives 12:00 AM and 12 gives
// 12:00 PM, where a bare hour % 12 would print 00.
TEST(HourList, TwelveHourClockShowsNoonAndMidnightAsTwelve) {
    const auto texts = HourListTexts(true);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0], "12:00 AM");
    EXPECT_EQ(texts[1], "01:00 AM");
    EXPECT_EQ(texts[11], "11:00 AM");
    EXPECT_EQ(texts[12], "12:00 PM");
    EXPECT_EQ(texts[13], "01:00 PM");
    EXPECT_EQ(texts[23], "11:00 PM");
}

TEST(HourList, TwentyFourHourClock) {
    const auto texts = HourListTexts(false);
    ASSERT_EQ(texts.size(), 24u);
    EXPECT_EQ(texts[0], "00:00");
    EXPECT_EQ(texts[12], "12:00");
    EXPECT_EQ(texts[23], "23:00");
}

// UsesTwelveHourClock has to look at the stored format again on the second call: "h" first gives
// the twelve-hour clock, then "HH" turns it off within the same process.
TEST(HourList, RegionalProfileDecidesTheClock) {
    const std::string profile = app_text::RegionalProfilePath();
    ASSERT_FALSE(profile.empty());
    // The profile cannot be written into a folder that does not exist; a folder already there is
    // no error.
    std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
    ASSERT_TRUE(platform::ProfileWriteString(profile, "International", "sTimeFormat", "tt h:mm:ss"));
    EXPECT_TRUE(UsesTwelveHourClock());
    ASSERT_TRUE(platform::ProfileWriteString(profile, "International", "sTimeFormat", "HH:mm:ss"));
    EXPECT_FALSE(UsesTwelveHourClock());
}

}  // namespace
}  // namespace frame
