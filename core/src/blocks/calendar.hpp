// Calendar arithmetic on bar timestamps: milliseconds since 1970-01-01 UTC, shifted by a whole number
// of minutes into a local time, split into local days, hours and proleptic Gregorian dates.
#pragma once

#include <cstdint>

namespace tolvane {

/// a / b rounded towards minus infinity (`b` > 0), so that times before the epoch fall into the day,
/// hour or second that contains them rather than the one after.
constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

/// a modulo b taken in [0, b) (`b` > 0).
constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
    return a - floor_div(a, b) * b;
}

inline constexpr std::int64_t kSecondsPerDay = 86400;

/// Whole local seconds since the epoch: the timestamp's seconds (floored, also before the epoch) plus
/// the offset. Cannot overflow: |ts| / 1000 and 60 * |offset| together stay far below 2^63.
constexpr std::int64_t local_seconds(std::int64_t ts_ms, std::int32_t offset_minutes) {
    return floor_div(ts_ms, 1000) + std::int64_t{offset_minutes} * 60;
}

/// The local day number (day 0 is 1970-01-01): equal numbers are equal local dates, so trading days
/// compare by this number.
constexpr std::int64_t local_day(std::int64_t ts_ms, std::int32_t offset_minutes) {
    return floor_div(local_seconds(ts_ms, offset_minutes), kSecondsPerDay);
}

/// The local hour of the day, 0 to 23.
constexpr int local_hour(std::int64_t ts_ms, std::int32_t offset_minutes) {
    return static_cast<int>(floor_mod(local_seconds(ts_ms, offset_minutes), kSecondsPerDay) / 3600);
}

/// A proleptic Gregorian date.
struct CivilDate {
    std::int64_t year;
    int month;  // 1 to 12
    int day;    // 1 to 31
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

/// The date of a day number (day 0 is 1970-01-01), by whole 400-year eras of 146097 days counted
/// from 0000-03-01, so that the leap day ends each era's year. Exact for every day number a
/// timestamp can give.
constexpr CivilDate civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;  // days since 0000-03-01
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;                                       // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // March = 0
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

/// Divisible by 4 and not by 100 unless by 400.
constexpr bool is_leap_year(std::int64_t year) {
    return floor_mod(year, 4) == 0 && (floor_mod(year, 100) != 0 || floor_mod(year, 400) == 0);
}

/// 28 to 31.
constexpr int days_in_month(std::int64_t year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

/// Follows the local date of accepted bars: a bar whose local date differs from the previous bar's
/// starts a new trading day (the very first bar starts the first one).
class TradingDayClock {
  public:
    explicit TradingDayClock(std::int32_t offset_minutes) : offset_minutes_(offset_minutes) {}

    /// Moves to the bar's local day; true when the bar starts a trading day.
    bool advance(std::int64_t ts_ms) {
        const std::int64_t d = local_day(ts_ms, offset_minutes_);
        const bool starts = !started_ || d != day_;
        day_ = d;
        started_ = true;
        return starts;
    }

    /// Whether a bar has been seen: before the first, `day` means nothing.
    bool started() const { return started_; }
    /// The local day number of the last bar.
    std::int64_t day() const { return day_; }

  private:
    std::int32_t offset_minutes_;
    std::int64_t day_ = 0;
    bool started_ = false;
};

}  // namespace tolvane
