// RSI whose averages adapt their smoothing to the efficiency of the close's path.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/series_change.hpp"
#include "error.hpp"
#include "indicators/momentum/adaptive_smoothing.hpp"
#include "indicators/momentum/lagged_close.hpp"

namespace tolvane {

/// Gain and loss averages seeded with the means of the first n gains and losses, then moved by
/// average + sc * (x - average), sc following the efficiency ratio |close - close n back| / (sum of the
/// last n absolute changes). Value = gain * 100 / (gain + loss), or 50 when the sum is 0; the first
/// value comes at the (n + 1)-th close.
class AdaptiveRsi {
  public:
    static Expected<AdaptiveRsi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return AdaptiveRsi(n);
    }

    std::optional<double> update(double x) {
        const auto back = closes_.push(x);
        const auto change = changes_.next(x);
        if (!change) return std::nullopt;
        path_.push(std::fabs(*change));
        const double gain = std::max(*change, 0.0);
        const double loss = std::max(-*change, 0.0);
        if (seeded_ < n_) {
            // The seed: plain sums in arrival order, divided by n at the n-th change.
            gain_ = gain_ + gain;
            loss_ = loss_ + loss;
            if (++seeded_ < n_) return std::nullopt;
            gain_ = gain_ / static_cast<double>(n_);
            loss_ = loss_ / static_cast<double>(n_);
            return relative_strength(gain_, loss_);
        }
        const double path = path_.sum();
        const double sc = path == 0.0
                              ? kStillSmoothing
                              : efficiency_smoothing(std::clamp(std::fabs(x - *back) / path, 0.0, 1.0));
        gain_ = gain_ + sc * (gain - gain_);
        loss_ = loss_ + sc * (loss - loss_);
        return relative_strength(gain_, loss_);
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    explicit AdaptiveRsi(std::uint64_t n) : closes_(n), path_(WindowSum::plain(n)), n_(n) {}
    LaggedClose closes_;
    WindowSum path_;  // the last n absolute changes, recomputed exactly every n updates
    std::uint64_t n_;
    std::uint64_t seeded_ = 0;  // changes taken into the seed, stops at n
    SeriesChange changes_;
    double gain_ = 0.0;
    double loss_ = 0.0;
};

}  // namespace tolvane
