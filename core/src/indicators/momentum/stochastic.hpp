// Fast stochastic oscillator with its `Sma` signal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `k` = (close - lowest low) * 100 / (highest high - lowest low) over the last k_period bars, or 50
/// when that range is 0; `d` = the `Sma`(d_period) of k. The extremes are the monotonic queues'
/// values, taken by sliding blocks (`SlidingRange`), so an update costs the same whatever k_period
/// is. A value is produced once `d` exists.
class Stochastic {
  public:
    static constexpr std::array<const char*, 2> outputs = {"k", "d"};

    static Expected<Stochastic> make(std::uint64_t k_period, std::uint64_t d_period) {
        if (auto err = check_window_length(k_period)) return *err;
        if (auto err = check_window_length(d_period)) return *err;
        return Stochastic(k_period, d_period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const auto [hh, ll] = range_.push(bar.high, bar.low);
        if (seen_ < k_period_) [[unlikely]] {
            if (++seen_ < k_period_) return std::nullopt;
        }
        const double range = hh - ll;
        const double k = range == 0.0 ? 50.0 : (bar.close - ll) * 100.0 / range;
        const auto d = d_.update(k);
        if (!d) return std::nullopt;
        return std::array<double, 2>{k, *d};
    }

    std::uint64_t warmup_period() const { return k_period_ + d_.length() - 1; }

  private:
    Stochastic(std::uint64_t k_period, std::uint64_t d_period)
        : range_(k_period), d_(d_period), k_period_(k_period) {}
    SlidingRange range_;
    Sma d_;
    std::uint64_t k_period_;
    std::uint64_t seen_ = 0;  // bars taken, counted up to k_period
};

}  // namespace tolvane
