// Calendar arithmetic on timestamps: local days and hours across the epoch and with offsets, dates
// of known days (leap days, century years, year ends, year 1 and before), a day-by-day sweep over
// thousands of years in both directions, and the trading-day clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "blocks/calendar.hpp"

namespace tolvane {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kHourMs = 3'600'000;

TEST(Calendar, LocalDayAndHourFloorBeforeTheEpochAndApplyTheOffset) {
    struct Case {
        std::int64_t ts;
        std::int32_t offset;
        std::int64_t day;
        int hour;
    };
    const Case cases[] = {
        {0, 0, 0, 0},
        {-1, 0, -1, 23},  // one millisecond before the epoch is the previous day's last second
        {-999, 0, -1, 23},
        {-1000, 0, -1, 23},
        {-kDayMs, 0, -1, 0},
        {-kDayMs - 1, 0, -2, 23},
        {kDayMs - 1, 0, 0, 23},
        {kDayMs, 0, 1, 0},
        {8 * kHourMs, 0, 0, 8},
        {0, -60, -1, 23},  // an offset behind UTC moves the epoch back into 1969
        {0, 60, 0, 1},
        {23 * kHourMs + 59 * 60'000, 120, 1, 1},  // 23:59 UTC is 01:59 the next day at +2 h
        {kDayMs + 60'000, 120, 1, 2},
        {kDayMs - 1, -1, 0, 23},
        {0, 1440, 1, 0},
        {1703980800000 + 23 * kHourMs, 0, 19722, 23},  // 2023-12-31 23:00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ts " << c.ts << " offset " << c.offset);
        EXPECT_EQ(local_day(c.ts, c.offset), c.day);
        EXPECT_EQ(local_hour(c.ts, c.offset), c.hour);
    }
}

TEST(Calendar, KnownDaysGiveTheirDates) {
    struct Case {
        std::int64_t days;
        CivilDate date;
    };
    const Case cases[] = {
        {0, {1970, 1, 1}},       {-1, {1969, 12, 31}},    {30, {1970, 1, 31}},     {31, {1970, 2, 1}},
        {11016, {2000, 2, 29}},  {11017, {2000, 3, 1}},   {47540, {2100, 2, 28}},  {47541, {2100, 3, 1}},
        {-25509, {1900, 2, 28}}, {-25508, {1900, 3, 1}},  {19722, {2023, 12, 31}}, {19723, {2024, 1, 1}},
        {19782, {2024, 2, 29}},  {-719162, {1, 1, 1}},    {-719163, {0, 12, 31}},  {-719468, {0, 3, 1}},
        {-719469, {0, 2, 29}},   {-719529, {-1, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(civil_from_days(c.days), c.date);
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        std::int64_t year;
        bool leap;
    };
    const Case cases[] = {{2024, true}, {2023, false}, {2000, true}, {1900, false}, {2100, false},
                          {2400, true}, {0, true},     {-4, true},   {-100, false}, {-400, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(is_leap_year(c.year), c.leap) << c.year;
        EXPECT_EQ(days_in_month(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(days_in_month(2023, m), lengths[m - 1]) << m;
}

// Every day of about 2700 years either side of the epoch is the day after its predecessor: the day
// of month steps by one, or the month (and at the year end the year) turns over after its last day.
TEST(Calendar, ConsecutiveDaysAreConsecutiveDates) {
    CivilDate prev = civil_from_days(-1'000'001);
    for (std::int64_t d = -1'000'000; d <= 1'000'000; ++d) {
        const CivilDate cur = civil_from_days(d);
        CivilDate want = prev;
        if (prev.day < days_in_month(prev.year, prev.month)) {
            ++want.day;
        } else {
            want.day = 1;
            if (prev.month < 12) {
                ++want.month;
            } else {
                want.month = 1;
                ++want.year;
            }
        }
        ASSERT_EQ(cur, want) << "day " << d;
        prev = cur;
    }
}

// The extreme timestamps and offsets give valid dates without overflow.
TEST(Calendar, ExtremeTimestampsGiveValidDates) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int32_t kOffsetMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kOffsetMax = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t ts : {kMin, kMax}) {
        for (std::int32_t offset : {kOffsetMin, 0, kOffsetMax}) {
            const CivilDate d = civil_from_days(local_day(ts, offset));
            EXPECT_GE(d.month, 1);
            EXPECT_LE(d.month, 12);
            EXPECT_GE(d.day, 1);
            EXPECT_LE(d.day, days_in_month(d.year, d.month));
            const int hour = local_hour(ts, offset);
            EXPECT_GE(hour, 0);
            EXPECT_LE(hour, 23);
        }
    }
}

TEST(Calendar, TradingDayClockStartsADayOnEveryChangeOfLocalDate) {
    TradingDayClock clock(0);
    EXPECT_FALSE(clock.started());
    EXPECT_TRUE(clock.advance(-kHourMs));  // the first bar, 1969-12-31 23:00
    EXPECT_EQ(clock.day(), -1);
    EXPECT_TRUE(clock.advance(0));  // midnight of the epoch
    EXPECT_FALSE(clock.advance(23 * kHourMs));
    EXPECT_TRUE(clock.advance(3 * kDayMs));  // a gap of days
    EXPECT_TRUE(clock.advance(kDayMs));      // back to an earlier date
    EXPECT_FALSE(clock.advance(kDayMs + 1));
    EXPECT_EQ(clock.day(), 1);

    TradingDayClock shifted(120);  // 23:59 and 00:01 UTC fall on one local day at +2 h
    EXPECT_TRUE(shifted.advance(kDayMs - 60'000));
    EXPECT_FALSE(shifted.advance(kDayMs + 60'000));
}

}  // namespace
}  // namespace tolvane
