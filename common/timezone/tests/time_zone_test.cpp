// The local offsets of a whole year, hour by hour, against Python's zoneinfo
// as the independent reference, in zones without daylight saving, with it in
// the north and with it in the south.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "scoped_time_zone.h"
#include "temp_folder.h"
#include "timezone/time_zone.h"

namespace {

constexpr int64_t kStart2025 = 1735689600;  // 2025-01-01 00:00:00 UTC
constexpr int64_t kStart2026 = 1767225600;
constexpr int64_t kHour = 3600;

// Sets TZ for the test and puts the old value back afterwards.
class ZoneTest : public testing::Test {
protected:
    static void UseZone(const char* zone) { testing_support::ScopedTimeZone::Use(zone); }

private:
    testing_support::ScopedTimeZone zone_;
};

struct Reference {
    int64_t utc;
    int offset;              // minutes at utc
    int offsetAtLocalCount;  // minutes at the instant utc + 60 x offset
};

std::vector<Reference> ReferenceOffsets(const std::string& zone, int64_t first, int64_t end, int64_t step) {
    testing_support::TempFolder folder("zone-offsets");
    const std::string out = folder.path() + "/offsets";
    const std::string command = "/usr/bin/python3 '" TAVERIC_SOURCE_DIR "/common/timezone/tests/zone_offsets.py' '" +
                                zone + "' " + std::to_string(first) + " " + std::to_string(end) + " " +
                                std::to_string(step) + " > '" + out + "'";
    std::vector<Reference> rows;
    if (std::system(command.c_str()) != 0) return rows;
    std::ifstream in(out);
    for (Reference r{}; in >> r.utc >> r.offset >> r.offsetAtLocalCount;) rows.push_back(r);
    return rows;
}

struct YearCase {
    const char* zone;
    int transitions;
    // Hours at which LocalToUtcTime, looking its offset up with the local
    // time, lands an hour off: those whose local count lies across a change
    // from the true instant. New York: 4 after the spring change (-4 h), 5
    // after the autumn one (-5 h); Sydney: 11 before April's (+11 h), 10
    // before October's (+10 h).
    int hoursOffByOne;
};

void PrintTo(const YearCase& c, std::ostream* os) { *os << c.zone; }

class ZoneYear : public ZoneTest, public testing::WithParamInterface<YearCase> {};

TEST_P(ZoneYear, HourByHourAgreesWithZoneinfo) {
    const YearCase& c = GetParam();
    UseZone(c.zone);
    const std::vector<Reference> year = ReferenceOffsets(c.zone, kStart2025, kStart2026, kHour);
    ASSERT_EQ(year.size(), static_cast<size_t>((kStart2026 - kStart2025) / kHour)) << "python3 zoneinfo reference";

    std::vector<int64_t> changes;  // first instants of a new offset
    for (size_t i = 1; i < year.size(); ++i) {
        if (year[i].offset != year[i - 1].offset) changes.push_back(year[i].utc);
    }
    ASSERT_EQ(changes.size(), static_cast<size_t>(c.transitions));

    int offByOne = 0;
    for (const Reference& r : year) {
        const int64_t local = r.utc + 60 * int64_t{r.offset};
        ASSERT_EQ(tz::GetLocalTimeOffset(r.utc), r.offset) << "at " << r.utc;
        ASSERT_EQ(tz::UtcToLocalTime(r.utc), local) << "at " << r.utc;

        const int64_t back = tz::LocalToUtcTime(local);
        ASSERT_EQ(tz::LocalToUtcTimeUnfloored(local), back) << "no floor reached in 2025";
        if (back == r.utc) continue;
        // Only the offset lookup with the local count may differ from the truth.
        ++offByOne;
        EXPECT_EQ(back, local - 60 * int64_t{r.offsetAtLocalCount}) << "at " << r.utc;
        EXPECT_EQ(std::llabs(back - r.utc), kHour) << "at " << r.utc;
        bool nearChange = false;
        for (int64_t change : changes) nearChange = nearChange || std::llabs(r.utc - change) <= 12 * kHour;
        EXPECT_TRUE(nearChange) << "an hour off far from any change, at " << r.utc;
    }
    EXPECT_EQ(offByOne, c.hoursOffByOne);
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneYear,
                         testing::Values(YearCase{"Asia/Shanghai", 0, 0}, YearCase{"America/New_York", 2, 9},
                                         YearCase{"Australia/Sydney", 2, 21}),
                         [](const testing::TestParamInfo<YearCase>& info) {
                             std::string name = info.param.zone;
                             for (char& ch : name) {
                                 if (ch == '/') ch = '_';
                             }
                             return name;
                         });

TEST_F(ZoneTest, NoTimeStaysNoTimeEastOfUtcInTheMainProgramsForm) {
    UseZone("Asia/Shanghai");
    EXPECT_EQ(tz::GetLocalTimeOffset(0), 480);
    EXPECT_EQ(tz::LocalToUtcTime(0), 0);
    EXPECT_EQ(tz::LocalToUtcTime(8 * kHour), 0) << "not greater than the offset";
    EXPECT_EQ(tz::LocalToUtcTime(8 * kHour + 1), 1);
    EXPECT_EQ(tz::LocalToUtcTimeUnfloored(0), -8 * kHour);
    EXPECT_EQ(tz::LocalToUtcTimeUnfloored(8 * kHour), 0);

    UseZone("America/New_York");
    EXPECT_EQ(tz::LocalToUtcTime(0), 5 * kHour) << "west of UTC the floor is below 0";
    EXPECT_EQ(tz::LocalToUtcTimeUnfloored(0), 5 * kHour);
}

TEST_F(ZoneTest, TimesOutsideAnyCalendarPassUnshifted) {
    UseZone("Asia/Shanghai");
    for (const int64_t t : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(tz::GetLocalTimeOffset(t), 0) << t;
        EXPECT_EQ(tz::UtcToLocalTime(t), t) << t;
        EXPECT_EQ(tz::LocalToUtcTimeUnfloored(t), t) << t;
    }
    EXPECT_EQ(tz::LocalToUtcTime(std::numeric_limits<int64_t>::max()), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(tz::LocalToUtcTime(std::numeric_limits<int64_t>::min()), 0);
}

}  // namespace
