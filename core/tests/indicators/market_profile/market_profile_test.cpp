// Market profile and trading days: every member's constructor rules and texts, and hand-computed
// values on short series for what is particular to each member (trading days by local date,
// offsets, day gaps, month ends). What every member must satisfy is checked by the property suite.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::make_handle;
using test::step;
using test::values_of;

constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule
constexpr double kTol = 1e-12;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kHourMs = 3'600'000;
constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kApril1st2024 = 19814;  // day number of 2024-04-01

/// The timestamp of `hour`:`minute` UTC on day number `day`.
std::int64_t at(std::int64_t day, int hour, int minute = 0) {
    return day * kDayMs + hour * kHourMs + minute * kMinuteMs;
}

Bar bar_at(std::int64_t ts, double open, double high, double low, double close, double volume = 1.0) {
    Bar b = test::bar(open, high, low, close, volume);
    b.ts = ts;
    return b;
}

/// A bar whose prices are all `close`.
Bar close_at(std::int64_t ts, double close) {
    return bar_at(ts, close, close, close, close);
}

/// A member, its bars, and after each bar the fields it must answer (empty: no value at that bar).
struct RowsCase {
    const char* name;
    std::vector<double> params;
    std::vector<Bar> bars;
    std::vector<std::vector<double>> want;
};

/// Each bar's value and outputs against the expected row, within a relative kTol: no value where the
/// row is empty; otherwise the value is the first field (a single-output member lists only it).
void expect_rows(const std::vector<RowsCase>& cases) {
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(test::label(c.name, c.params));
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h);
        ASSERT_EQ(c.bars.size(), c.want.size());
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "bar " << i);
            const std::optional<double> v = step(*h, c.bars[i]);
            const std::vector<double>& want = c.want[i];
            if (want.empty()) {
                EXPECT_FALSE(v.has_value()) << "gave " << v.value_or(0.0);
                continue;
            }
            ASSERT_TRUE(v.has_value());
            EXPECT_NEAR(*v, want[0], kTol * std::max(1.0, std::fabs(want[0])));
            if (want.size() == 1) continue;
            const std::vector<double> got = values_of(*h);
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k)
                EXPECT_NEAR(got[k], want[k], kTol * std::max(1.0, std::fabs(want[k]))) << "field " << k;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Constructors

TEST(MarketProfileConstructors, ChecksInOrderWithTheirTexts) {
    using test::kMaxPeriodText;
    using test::kPeriodZeroText;
    const test::CtorCase cases[] = {
        // Profile members: a zero period or bin count first, then the fraction. The bin count is
        // bounded like a window length (the histogram holds a real per bin); the period is not.
        {"ValueArea", {kTiny, 4, 0.7}, kPeriodZeroText},
        {"ValueArea", {kTiny, 4, 5}, kPeriodZeroText},
        {"ValueArea", {3, kTiny, 0.7}, kPeriodZeroText},
        {"ValueArea", {3, 16777217, 5}, kMaxPeriodText},
        {"ValueArea", {3, 16777216, 0.7}, nullptr},
        {"ValueArea", {4294967296.0, 4, 0.7}, nullptr},
        {"ValueArea", {3, 4, 0}, "invalid period: value_area_pct must be in (0, 1]"},
        {"ValueArea", {3, 4, -0.5}, "invalid period: value_area_pct must be in (0, 1]"},
        {"ValueArea", {3, 4, 1.0000000000000002}, "invalid period: value_area_pct must be in (0, 1]"},
        {"ValueArea", {3, 4, 1}, nullptr},
        {"ValueArea", {3, 4, kTiny}, nullptr},
        {"CompositeProfile", {kTiny, 4, 0.7}, kPeriodZeroText},
        {"CompositeProfile", {3, kTiny, 0.7}, kPeriodZeroText},
        {"CompositeProfile", {3, 16777217, 0.7}, kMaxPeriodText},
        {"CompositeProfile", {3, 4, 0}, "invalid parameter: value_area_pct must be in (0, 1]"},
        {"CompositeProfile", {3, 4, 1.5}, "invalid parameter: value_area_pct must be in (0, 1]"},
        {"CompositeProfile", {3, 4, 1}, nullptr},
        {"VolumeProfile", {kTiny, 4}, kPeriodZeroText},
        {"VolumeProfile", {4, kTiny}, kPeriodZeroText},
        {"VolumeProfile", {4, 16777217}, kMaxPeriodText},
        {"VolumeProfile", {4294967296.0, 1}, nullptr},
        {"TpoProfile", {kTiny, 4}, kPeriodZeroText},
        {"TpoProfile", {4, kTiny}, kPeriodZeroText},
        {"TpoProfile", {4, 16777217}, kMaxPeriodText},
        {"HighLowVolumeNodes", {kTiny, 4}, kPeriodZeroText},
        {"HighLowVolumeNodes", {4, kTiny}, kPeriodZeroText},
        {"HighLowVolumeNodes", {4, 16777217}, kMaxPeriodText},
        {"SinglePrints", {kTiny, 4}, kPeriodZeroText},
        {"SinglePrints", {4, kTiny}, kPeriodZeroText},
        {"SinglePrints", {4, 16777217}, kMaxPeriodText},
        {"NakedPoc", {kTiny, 4}, kPeriodZeroText},
        {"NakedPoc", {4, kTiny}, kPeriodZeroText},
        {"NakedPoc", {4, 16777217}, kMaxPeriodText},
        {"NakedPoc", {4294967296.0, 1}, nullptr},
        // ProfileShape bounds its period too, and a bin count of 0 is one below 3.
        {"ProfileShape", {kTiny, 3}, kPeriodZeroText},
        {"ProfileShape", {16777217, 3}, kMaxPeriodText},
        {"ProfileShape", {16777217, 2}, kMaxPeriodText},
        {"ProfileShape", {4, 2}, "invalid period: profile shape needs bins >= 3"},
        {"ProfileShape", {4, kTiny}, "invalid period: profile shape needs bins >= 3"},
        {"ProfileShape", {4, 16777217}, kMaxPeriodText},
        {"ProfileShape", {4, 3}, nullptr},
        {"InitialBalance", {kTiny}, kPeriodZeroText},
        {"InitialBalance", {16777217}, kMaxPeriodText},
        {"InitialBalance", {16777216}, nullptr},
        {"OpeningRange", {kTiny}, kPeriodZeroText},
        {"OpeningRange", {16777217}, kMaxPeriodText},
        {"OpeningRange", {1}, nullptr},
        // The calendar members have no rules of their own: every offset and day count builds.
        {"SessionVwap", {-2147483648.0}, nullptr},
        {"SessionHighLow", {2147483647}, nullptr},
        {"SessionRange", {-2147483648.0}, nullptr},
        {"OvernightGap", {2147483647}, nullptr},
        {"OvernightIntradayReturn", {-2147483648.0}, nullptr},
        {"TurnOfMonth", {0, 0, 0}, nullptr},
        {"TurnOfMonth", {4294967295.0, 4294967295.0, -2147483648.0}, nullptr},
    };
    test::expect_constructor_cases(cases);
}

// ---------------------------------------------------------------------------------------------
// Profiles

/// A bar spanning `low` to `high` with the given volume (open and close at the low).
Bar span(double low, double high, double volume) {
    return test::bar(low, high, low, low, volume);
}

// Three bars (low, high, volume) (10, 11, 30), (11, 12, 10), (12, 14, 40) over 4 bins of width 1:
// the bars on bin edges spread 15 + 15, 5 + 5 and 20 + 20 (the high of 14 is clamped into bin 3),
// giving 15, 20, 25, 20. From the POC (bin 2) the upper neighbour ties the lower one and is taken,
// then only the lower side is left: bins 1 to 3 hold 65 of 80 >= 56. A fourth bar moves the window
// to lo 11, hi 14 (width 0.75): 5, 5 + 40/3 + 8, 40/3, 40/3, POC bin 1, two steps up.
TEST(ValueAreas, ExpandFromThePocWithTiesGoingUp) {
    const std::vector<Bar> bars = {span(10, 11, 30), span(11, 12, 10), span(12, 14, 40), span(12, 12, 8)};
    expect_rows({
        {"ValueArea", {3, 4, 0.7}, bars, {{}, {}, {12.5, 14, 11}, {12.125, 14, 11.75}}},
        {"CompositeProfile", {3, 4, 0.7}, bars, {{}, {}, {12.5, 13.5, 11.5}, {12.125, 13.625, 12.125}}},
        // The whole volume: every bin is taken, and the loop ends when the sides are exhausted.
        {"ValueArea", {3, 4, 1}, bars, {{}, {}, {12.5, 14, 10}, {12.125, 14, 11}}},
        {"CompositeProfile", {3, 4, 1}, bars, {{}, {}, {12.5, 13.5, 10.5}, {12.125, 13.625, 11.375}}},
    });
}

TEST(ValueAreas, PocTiesGoToTheLowestBinNeighbourTiesGoUpAndAReachedTargetStops) {
    // Bins of width 1.5 from 10: 10 volume in each; the POC is bin 0, and 10 of 20 already meets a
    // target of exactly 10.
    const std::vector<Bar> tie = {span(10, 11, 10), span(12, 13, 10)};
    // 10, 30, 10, 0 over bins of width 1 from 0: one step from the POC reaches 40 of 50, and the tie
    // between its neighbours goes up.
    const std::vector<Bar> neighbours = {span(0, 0, 10), span(1, 1, 30), span(2, 2, 10), span(4, 4, 0)};
    // Bars all at one price: no range, everything at that price.
    const std::vector<Bar> flat = {span(5, 5, 3), span(5, 5, 0), span(5, 5, 3)};
    expect_rows({
        {"ValueArea", {2, 2, 0.5}, tie, {{}, {10.75, 11.5, 10}}},
        {"CompositeProfile", {2, 2, 0.5}, tie, {{}, {10.75, 10.75, 10.75}}},
        {"ValueArea", {4, 4, 0.8}, neighbours, {{}, {}, {}, {1.5, 3, 1}}},
        {"CompositeProfile", {4, 4, 0.8}, neighbours, {{}, {}, {}, {1.5, 2.5, 1.5}}},
        {"ValueArea", {2, 4, 0.7}, flat, {{}, {5, 5, 5}, {5, 5, 5}}},
        {"CompositeProfile", {2, 4, 0.7}, flat, {{}, {5, 5, 5}, {5, 5, 5}}},
    });
}

TEST(ProfileRanges, LowestLowAndHighestHighOfTheWindow) {
    const std::vector<Bar> bars = {span(10, 11, 1), span(11, 12, 0), span(12, 14, 1), span(13, 13, 1)};
    expect_rows({
        {"VolumeProfile", {2, 4}, bars, {{}, {10, 12}, {11, 14}, {12, 14}}},
        {"TpoProfile", {2, 4}, bars, {{}, {10, 12}, {11, 14}, {12, 14}}},
    });
}

TEST(HighLowVolumeNodes, LowNodeIsTheSmallestPositiveBinFirstOnATie) {
    expect_rows({
        // 4 bins of width 1 from 0: 3, 3, 0, 6. The empty bin is not a node.
        {"HighLowVolumeNodes", {3, 4}, {span(0, 1, 6), span(3, 4, 6), span(0, 4, 0)}, {{}, {}, {3.5, 0.5}}},
        // A bar without range puts its volume into its own bin: 4, 4, 2, 8.
        {"HighLowVolumeNodes", {3, 4}, {span(0, 1, 8), span(3, 4, 8), span(2, 2, 2)}, {{}, {}, {3.5, 2.5}}},
        // No volume at all: both nodes are the POC bin, the first one.
        {"HighLowVolumeNodes", {2, 4}, {span(0, 1, 0), span(3, 4, 0)}, {{}, {0.5, 0.5}}},
    });
}

TEST(ProfileShape, ThirdOfTheRangeHoldingThePoc) {
    expect_rows({
        // 4 bins, a third is 1 bin: the POC in bin 3 is the upper third, in bin 0 the lower.
        {"ProfileShape", {3, 4}, {span(10, 11, 1), span(11, 12, 1), span(13, 14, 40)}, {{}, {}, {1}}},
        {"ProfileShape", {3, 4}, {span(10, 10.5, 40), span(11, 12, 1), span(13, 14, 1)}, {{}, {}, {-1}}},
        {"ProfileShape", {3, 4}, {span(10, 11, 30), span(11, 12, 10), span(12, 14, 40)}, {{}, {}, {0}}},
        // 6 bins, a third is 2: bin 4 (of 0 to 5) is already the upper third.
        {"ProfileShape", {2, 6}, {span(10, 16, 6), span(14, 15, 6)}, {{}, {1}}},
        // A window without range puts its volume into bin 0, the lower third.
        {"ProfileShape", {2, 3}, {span(5, 5, 1), span(5, 5, 1)}, {{}, {-1}}},
    });
}

TEST(SinglePrints, BinsReachedByExactlyOneBar) {
    expect_rows({
        // TPO counts 1, 2, 2, 1 over bins of width 1 from 10.
        {"SinglePrints", {3, 4}, {span(10, 11, 1), span(11, 12, 0), span(12, 14, 1)}, {{}, {}, {2}}},
        // One bar over the whole range: every bin is a single print.
        {"SinglePrints", {1, 5}, {span(10, 11, 1), span(12, 12, 1)}, {{5}, {0}}},
        {"SinglePrints", {2, 4}, {span(7, 7, 1), span(7, 7, 1)}, {{}, {0}}},
    });
}

// Blocks of two bars over two bins. Block 1: 10 and 10 (a POC tie: the lower bin, centre 10.5).
// Block 2 (lo 13, hi 16, width 1.5): 6 and 2, POC 13.75. A close of 12.125 is as far from both:
// the older wins. The sixth bar trades through 13.75 and completes block 3 (POC 12.5); the last
// bar trades through both, leaving the close itself.
TEST(NakedPoc, NearestUntestedPocOrTheCloseOnceAllAreTradedThrough) {
    auto at_close = [](double low, double high, double close, double volume) {
        return test::bar(close, high, low, close, volume);
    };
    expect_rows({{"NakedPoc",
                  {2, 2},
                  {
                      at_close(10, 12, 11, 10),
                      at_close(10, 11, 10.5, 10),
                      at_close(13, 14, 13.5, 4),
                      at_close(14, 16, 15, 4),
                      at_close(12, 12.25, 12.125, 1),
                      at_close(12, 14, 12, 1),
                      at_close(9, 13, 10, 1),
                  },
                  {{}, {10.5}, {10.5}, {13.75}, {10.5}, {12.5}, {10}}}});
}

// ---------------------------------------------------------------------------------------------
// Opening ranges counted in bars

TEST(OpeningRanges, HighAndLowOfTheFirstBarsThenFrozenAcrossDays) {
    const std::int64_t d = kApril1st2024;
    const std::vector<Bar> bars = {
        bar_at(at(d, 9), 9, 10, 8, 9),
        bar_at(at(d, 10), 10, 12, 9, 11),
        bar_at(at(d + 1, 9), 14, 15, 5, 15),  // a new day changes nothing: the range is frozen
        bar_at(at(d + 1, 10), 4, 6, 3, 3),
    };
    expect_rows({
        {"InitialBalance", {2}, bars, {{10, 8}, {12, 8}, {12, 8}, {12, 8}}},
        // breakout_distance = close - (high + low) / 2 on every bar.
        {"OpeningRange", {2}, bars, {{10, 8, 0}, {12, 8, 1}, {12, 8, 5}, {12, 8, -7}}},
        {"InitialBalance", {1}, bars, {{10, 8}, {10, 8}, {10, 8}, {10, 8}}},
    });
}

// ---------------------------------------------------------------------------------------------
// Trading-day members

TEST(SessionVwap, ClearedByEachTradingDayAndTypicalPriceWhileTheDayHasNoVolume) {
    const std::int64_t d = kApril1st2024;
    expect_rows({{"SessionVwap",
                  {0},
                  {
                      bar_at(at(d, 9), 10, 12, 9, 12, 2),       // typical 11
                      bar_at(at(d, 10), 12, 14, 11, 11, 1),     // typical 12: (22 + 12) / 3
                      bar_at(at(d + 2, 0), 9, 10, 7, 10, 0),    // a day gap: cleared, no volume yet
                      bar_at(at(d + 2, 1), 10, 13, 10, 13, 3),  // typical 12
                      bar_at(at(d + 2, 2), 13, 13, 4, 7, 3),    // typical 8: (36 + 24) / 6
                  },
                  {{11}, {34.0 / 3.0}, {9}, {12}, {10}}}});
}

TEST(SessionHighLow, RestartsOnANewLocalDateOnly) {
    const std::int64_t d = kApril1st2024;
    const std::vector<Bar> midnight = {
        bar_at(at(d, 23, 59), 9, 10, 8, 9),
        bar_at(at(d + 1, 0, 1), 8, 9, 7, 8),
        bar_at(at(d + 1, 5), 8, 11, 8, 9),
    };
    expect_rows({
        {"SessionHighLow", {0}, midnight, {{10, 8}, {9, 7}, {11, 7}}},
        // At +2 h both bars fall on the local day d + 1.
        {"SessionHighLow", {120}, midnight, {{10, 8}, {10, 7}, {11, 7}}},
        // At -6 h the third bar (23:00 local on day d) is on the second bar's local day.
        {"SessionHighLow", {-360}, midnight, {{10, 8}, {10, 7}, {11, 7}}},
    });
}

TEST(SessionRange, PartsByLocalHourEachZeroUntilItsFirstBarOfTheDay) {
    const std::int64_t d = kApril1st2024;
    const std::vector<Bar> bars = {
        bar_at(at(d, 2), 10, 11, 10, 11),       // asia
        bar_at(at(d, 8), 12, 13, 12, 13),       // eu from 08:00
        bar_at(at(d, 15, 59), 12, 14, 11, 12),  // still eu
        bar_at(at(d, 16), 19, 20, 18, 19),      // us from 16:00
        bar_at(at(d + 1, 7), 4, 5, 4, 5),       // a new date: every part restarts
    };
    expect_rows({
        {"SessionRange", {0}, bars, {{1, 0, 0}, {1, 1, 0}, {1, 3, 0}, {1, 3, 2}, {1, 0, 0}}},
        // One hour behind UTC, 08:00 UTC is 07:00 local (asia) and 16:00 UTC is 15:00 local (eu).
        {"SessionRange", {-60}, bars, {{1, 0, 0}, {3, 0, 0}, {3, 3, 0}, {3, 9, 0}, {1, 0, 0}}},
    });
}

TEST(OvernightGap, OpenAgainstThePreviousCloseFromTheSecondTradingDay) {
    const std::int64_t d = kApril1st2024;
    expect_rows({{"OvernightGap",
                  {0},
                  {
                      bar_at(at(d, 9), 100, 101, 99, 100), bar_at(at(d, 17), 100, 105, 100, 104),
                      bar_at(at(d + 1, 9), 91, 92, 90, 92),  // 91 / 104 - 1
                      bar_at(at(d + 1, 17), 92, 92, 0, 0),   // a close of 0
                      bar_at(at(d + 4, 9), 5, 5, 5, 5),      // after a weekend-like gap: 0 from a close of 0
                  },
                  {{}, {}, {91.0 / 104.0 - 1.0}, {91.0 / 104.0 - 1.0}, {0}}}});
}

TEST(OvernightIntradayReturn, OvernightFromTheLastCloseIntradayFromTheDaysOpen) {
    const std::int64_t d = kApril1st2024;
    expect_rows({{"OvernightIntradayReturn",
                  {0},
                  {
                      bar_at(at(d, 9), 100, 102, 100, 102), bar_at(at(d, 17), 102, 102, 99, 99),
                      bar_at(at(d + 1, 9), 110, 121, 110, 121),  // 110 / 99 - 1 and 121 / 110 - 1
                      bar_at(at(d + 1, 17), 121, 121, 99, 99),   // 99 / 110 - 1
                      bar_at(at(d + 2, 9), 0, 3, 0, 3),          // an open of 0: intraday is 0
                  },
                  {{}, {}, {11.0 / 99.0, 0.1}, {11.0 / 99.0, -0.1}, {-1, 0}}}});
}

// Returns day over day of 1, 1, -0.5, 1, -0.75, 0, 2 from April 28th to May 4th 2024: with (3, 2)
// the 29th and 30th of April (a 30-day month) and May 1st to 3rd count, the 28th and 4th do not.
// A day's return is counted when the next trading day starts, from its last close.
TEST(TurnOfMonth, CountsTheFirstAndLastDaysOfTheMonthFromDailyCloses) {
    const std::int64_t apr27 = kApril1st2024 + 26;
    const double closes[] = {1, 2, 4, 2, 4, 1, 1, 3, 3};
    std::vector<Bar> bars;
    for (std::int64_t k = 0; k < 9; ++k) {
        if (k == 2) bars.push_back(close_at(at(apr27 + k, 10), 7));  // not the day's last close
        bars.push_back(close_at(at(apr27 + k, 20), closes[k]));
    }
    expect_rows(
        {{"TurnOfMonth", {3, 2, 0}, bars, {{}, {}, {}, {}, {1}, {0.25}, {0.5}, {0.1875}, {0.15}, {0.15}}}});
}

// February has 28 days in 2023 and 29 in 2024: with last_days 1 only the month's last day counts.
// A last_days beyond the month's length counts every day.
TEST(TurnOfMonth, MonthLengthsOfLeapAndCommonYears) {
    const std::int64_t feb27th2023 = 19415;
    const std::int64_t feb27th2024 = 19780;
    auto daily = [](std::int64_t first_day, std::vector<double> closes) {
        std::vector<Bar> bars;
        for (std::size_t k = 0; k < closes.size(); ++k)
            bars.push_back(close_at(at(first_day + static_cast<std::int64_t>(k), 12), closes[k]));
        return bars;
    };
    expect_rows({
        // Feb 27, 28, Mar 1, 2: Feb 28th (r = 1) counts on Mar 1st; Mar 1st (r = 1) does not.
        {"TurnOfMonth", {0, 1, 0}, daily(feb27th2023, {1, 2, 4, 8}), {{}, {}, {1}, {1}}},
        // Feb 27, 28, 29, Mar 1: only Feb 29th (r = 2) counts.
        {"TurnOfMonth", {0, 1, 0}, daily(feb27th2024, {1, 2, 6, 6}), {{}, {}, {}, {2}}},
        {"TurnOfMonth", {0, 4294967295.0, 0}, daily(feb27th2024, {1, 2, 4, 8}), {{}, {}, {1}, {1}}},
        {"TurnOfMonth", {0, 0, 0}, daily(feb27th2024, {1, 2, 4, 8}), {{}, {}, {}, {}}},
    });
}

}  // namespace
}  // namespace tolvane
