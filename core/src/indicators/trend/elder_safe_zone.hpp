// Elder's safe-zone stop: a stop set an average penetration multiple beyond the bar.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The penetrations of one side over a window: their plain running sum and the count of those above
/// 0, both kept by adding the new entry and taking out the evicted one, never recomputed.
class PenetrationWindow {
  public:
    explicit PenetrationWindow(std::uint64_t n) : sum_(WindowSum::incremental(n)) {}

    void push(double p) {
        if (sum_.full() && sum_.window().oldest() > 0.0) --positive_;
        sum_.push(p);
        if (p > 0.0) ++positive_;
    }

    bool full() const { return sum_.full(); }
    /// The average of the entries above 0: sum / count, or 0 when there are none.
    double average() const { return positive_ == 0 ? 0.0 : sum_.sum() / static_cast<double>(positive_); }

  private:
    WindowSum sum_;
    std::uint64_t positive_ = 0;
};

/// `value` (the stop) and `direction`. From the second bar, the downside penetration
/// max(previous low - low, 0) and the upside one max(high - previous high, 0) enter windows of
/// `period`. Once full, the first bar is long with stop = low - avg_down * multiplier. Long: the stop
/// ratchets up to that level; a stop above the close turns short at high + avg_up * multiplier.
/// Short mirrors it.
class ElderSafeZone {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<ElderSafeZone> make(std::uint64_t period, double multiplier) {
        if (auto err = check_window_length(period)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return ElderSafeZone(period, multiplier);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const bool first = !has_previous_;
        const double down = max_num(previous_low_ - bar.low, 0.0);
        const double up = max_num(bar.high - previous_high_, 0.0);
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        has_previous_ = true;
        if (first) return std::nullopt;
        down_.push(down);
        up_.push(up);
        if (!down_.full()) return std::nullopt;
        const double long_stop = bar.low - down_.average() * multiplier_;
        const double short_stop = bar.high + up_.average() * multiplier_;
        if (!started_) {
            started_ = true;
            direction_ = 1.0;
            stop_ = long_stop;
        } else if (direction_ > 0.0) {
            stop_ = max_num(stop_, long_stop);
            if (stop_ > bar.close) {
                direction_ = -1.0;
                stop_ = short_stop;
            }
        } else {
            stop_ = min_num(stop_, short_stop);
            if (stop_ < bar.close) {
                direction_ = 1.0;
                stop_ = long_stop;
            }
        }
        return std::array<double, 2>{stop_, direction_};
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    ElderSafeZone(std::uint64_t period, double multiplier)
        : down_(period), up_(period), multiplier_(multiplier), n_(period) {}
    PenetrationWindow down_;
    PenetrationWindow up_;
    double multiplier_;
    std::uint64_t n_;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    double stop_ = 0.0;
    double direction_ = 1.0;
    bool has_previous_ = false;
    bool started_ = false;
};

}  // namespace tolvane
