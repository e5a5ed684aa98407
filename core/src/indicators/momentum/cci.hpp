// Commodity channel index (Lambert).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/moving_averages/typical_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (tp - mean) / (0.015 * mean deviation) of the typical price over the last n bars, or 0 when the
/// mean deviation is exactly 0. The mean comes from a running sum recomputed exactly every n
/// updates; the mean deviation is summed over the window, oldest first, at every bar.
class Cci {
  public:
    static Expected<Cci> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Cci(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Cci(std::uint64_t n) : tps_(WindowSum::plain(n)), n_(static_cast<double>(n)) {}

    std::optional<double> update(const Bar& bar) {
        const double tp = typical_price(bar);
        tps_.push(tp);
        if (!tps_.full()) return std::nullopt;
        const double mean = tps_.mean();
        double deviation = 0.0;
        tps_.window().for_each([&](double v) { deviation += std::fabs(v - mean); });
        const double md = deviation / n_;
        if (md == 0.0) return 0.0;
        return (tp - mean) / (md * 0.015);
    }

    std::uint64_t warmup_period() const { return tps_.window().capacity(); }

  private:
    WindowSum tps_;
    double n_;
};

}  // namespace tolvane
