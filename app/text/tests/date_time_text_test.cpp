// Date and time texts at a fixed instant, with the formats fixed by
// Regional.ini, taken from the locale, or falling back.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "decimal_comma_locale.h"
#include "platform/profile.h"
#include "text/date_time_text.h"

namespace {

constexpr int64_t kInstant = 1741315845;  // 2025-03-07 (a Friday) 02:50:45 UTC

// Sets environment variables for one test and puts the old values back.
class Environment {
public:
    ~Environment() {
        // Undone from last to first, because a test may set a name that SetUp has set already. For
        // LC_ALL the saved values are then the original and "C", and the original must be written
        // last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
        // The C library keeps the time zone it has read, so it must be told to read TZ again after
        // each change.
        tzset();
    }
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        // The old value is copied before setenv, which may overwrite or release what getenv points
        // to. An unset variable is kept as nullopt, so that it is unset again and not left empty.
        saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
        tzset();
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Starts each test in UTC, in the C locale and without a Regional.ini, so a test sets only what it
// is about. The environment is put back when the fixture is destroyed, which is after TearDown has
// removed the profile.
class DateTimeText : public testing::Test {
protected:
    void SetUp() override {
        environment_.Set("TZ", "UTC");
        environment_.Set("LC_ALL", "C");
        std::filesystem::remove(app_text::RegionalProfilePath());
    }
    void TearDown() override { std::filesystem::remove(app_text::RegionalProfilePath()); }

    // Writes both entries into the profile, making its folder first. They are two separate writes,
    // so a reader on another thread can meet the new date with the old time. A failed ASSERT
    // leaves only this helper and not the test that called it.
    static void SetPatterns(const std::string& date, const std::string& time) {
        const std::string profile = app_text::RegionalProfilePath();
        ASSERT_FALSE(profile.empty());
        std::filesystem::create_directories(std::filesystem::path(profile).parent_path());
        ASSERT_TRUE(platform::ProfileWriteString(profile, "International", "sShortDate", date));
        ASSERT_TRUE(platform::ProfileWriteString(profile, "International", "sTimeFormat", time));
    }

    Environment environment_;
};

TEST_F(DateTimeText, RegionalProfileFixesThePatterns) {
    SetPatterns("yyyy/M/d", "tt h:mm:ss");
    // The single M and d still give two digits, since every run of up to two letters becomes the
    // padded conversion.
    EXPECT_EQ(app_text::FormatDateText(kInstant, false), "2025/03/07");
    EXPECT_EQ(app_text::FormatDateText(kInstant, true), "2025-03-07");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, false), "AM 02:50:45");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, true), "AM 02-50-45");
    EXPECT_EQ(app_text::FormatDateTimeText(kInstant, false), "2025/03/07 AM 02:50:45");
    EXPECT_EQ(app_text::FormatDateTimeText(kInstant, true), "2025-03-07 AM 02-50-45");

    // The time pattern becomes %H"%M\%S, and the file-safe form then turns the double quote and
    // the backslash into blanks.
    SetPatterns("dddd, MMMM d yyyy", R"(H"m\s)");
    EXPECT_EQ(app_text::FormatDateText(kInstant, false), "Friday, March 07 2025");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, true), "02 50 45");

    // Chinese characters between the tokens are literal text and survive both the conversion and
    // the file-safe replacement.
    SetPatterns("yyyy年M月d日", "HH时mm分");
    EXPECT_EQ(app_text::FormatDateText(kInstant, true), "2025年03月07日");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, false), "02时50分");
}

TEST_F(DateTimeText, BoxesFollowTheFormatsOfTheTexts) {
    // With no profile and the C locale the formats are the fallbacks; their separators come back
    // in apostrophes.
    EXPECT_EQ(app_text::DateBoxFormat(), "yyyy'-'MM'-'dd");
    EXPECT_EQ(app_text::TimeBoxFormat(), "HH':'mm':'ss");
    // The box pattern is made from the strftime format and not from the profile's text: "d.M.yyyy"
    // becomes "%d.%m.%Y" and then dd'.'MM'.'yyyy, so the box pads as the texts do.
    SetPatterns("d.M.yyyy", "tt h:mm:ss");
    EXPECT_EQ(app_text::DateBoxFormat(), "dd'.'MM'.'yyyy");
    EXPECT_EQ(app_text::TimeBoxFormat(), "AP' 'hh':'mm':'ss");
    environment_.Set("LC_ALL", testing_support::DecimalCommaLocale::kName);
    // Empty entries are needed here, because the patterns written above would otherwise win over
    // the locale.
    SetPatterns("", "");
    EXPECT_EQ(app_text::DateBoxFormat(), "dd'.'MM'.'yyyy") << "the locale's own date";
}

TEST_F(DateTimeText, TextsShowLocalTime) {
    SetPatterns("yyyy-MM-dd", "HH:mm");
    environment_.Set("TZ", "Asia/Shanghai");
    // 02:50:45 plus 16 hours is 18:50:45 on 7 March; Shanghai is 8 hours ahead, so local time is
    // 02:50 on 8 March. The changed day shows that the date is converted as well as the time.
    const int64_t evening = kInstant + 16 * 3600;  // 18:50:45 UTC
    EXPECT_EQ(app_text::FormatDateTimeText(evening, false), "2025-03-08 02:50");
}

TEST_F(DateTimeText, WithoutAProfileTheLocaleDecides) {
    environment_.Set("LC_ALL", testing_support::DecimalCommaLocale::kName);
    // An empty name makes setlocale read the environment, so this fails with a clear message when
    // the locale is not installed. The next line returns the process to the C locale, so the
    // German date below cannot come from the process's own setting.
    ASSERT_TRUE(std::setlocale(LC_ALL, "")) << "the locale de_DE.UTF-8 is not installed; scripts/setup generates it";
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(app_text::FormatDateText(kInstant, false), "07.03.2025");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, true), "02-50-45");

    // Empty entries count as none.
    SetPatterns("", "");
    EXPECT_EQ(app_text::FormatDateText(kInstant, false), "07.03.2025");
}

TEST_F(DateTimeText, CLocaleGivesTheFourDigitYearFirst) {
    // These names all mean the C locale, and each must give the same formats.
    for (const char* c : {"C", "POSIX", "C.UTF-8"}) {
        environment_.Set("LC_ALL", c);
        // Not the C locale's own "03/07/25".
        EXPECT_EQ(app_text::FormatDateText(kInstant, false), "2025-03-07") << c;
        EXPECT_EQ(app_text::FormatDateText(kInstant, true), "2025-03-07") << c;
        EXPECT_EQ(app_text::FormatTimeText(kInstant, false), "02:50:45") << c;
        EXPECT_EQ(app_text::FormatTimeText(kInstant, true), "02-50-45") << c;
    }
}

// Views and worker threads format at once while the user's profile changes.
TEST_F(DateTimeText, ThreadsFormatWhileTheProfileChanges) {
    SetPatterns("yyyy/M/d", "HH:mm:ss");
    std::atomic<bool> stop{false};
    // The threads only count mismatches, and the main thread reports the sum once they have ended.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            while (!stop) {
                // Either pattern of each part, whichever was in force when it was formatted.
                const std::string date = app_text::FormatDateText(kInstant, false);
                const std::string time = app_text::FormatTimeText(kInstant, false);
                // Date and time are judged apart, because the profile may change between the two
                // calls and between its own two writes.
                if ((date != "2025/03/07" && date != "07-03-2025") || (time != "02:50:45" && time != "02:50")) ++wrong;
            }
        });
    }
    // Odd rounds write the second pair of patterns and even rounds the first, so the pair changes
    // in each round after the first. The pause lets the threads format under both.
    for (int i = 0; i < 20; ++i) {
        SetPatterns(i % 2 ? "dd-MM-yyyy" : "yyyy/M/d", i % 2 ? "HH:mm" : "HH:mm:ss");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SetPatterns("dd-MM-yyyy", "HH:mm");
    // Must be set before the joins, since the threads loop until they see it.
    stop = true;
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
    // Read after all the joins, so it shows that the formats made last belong to the last patterns
    // and not to an earlier pair.
    EXPECT_EQ(app_text::FormatDateTimeText(kInstant, false), "07-03-2025 02:50") << "the last change is in force";
}

TEST_F(DateTimeText, WithoutAUsableLocaleTheFallbacksApply) {
    // A locale name that cannot be loaded must give the fallback formats, not an error or empty
    // text.
    environment_.Set("LC_ALL", "xx_NOWHERE.UTF-8");
    EXPECT_EQ(app_text::FormatDateText(kInstant, false), "2025-03-07");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, false), "02:50:45");
    EXPECT_EQ(app_text::FormatTimeText(kInstant, true), "02-50-45");
}

TEST_F(DateTimeText, TimesOutsideAnyCalendarShowAPlaceholder) {
    SetPatterns("yyyy/M/d", "HH:mm:ss");
    // At either end of the 64-bit range the year is about 292 billion, too large for the int that
    // holds it in struct tm, so no calendar date can be made.
    for (const int64_t t : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(app_text::FormatDateText(t, false), app_text::kNoTimeText);
        EXPECT_EQ(app_text::FormatTimeText(t, true), app_text::kNoTimeText);
        // Each part gives its own placeholder, with the usual blank between them.
        EXPECT_EQ(app_text::FormatDateTimeText(t, false), "---- ----");
    }
}

}  // namespace
