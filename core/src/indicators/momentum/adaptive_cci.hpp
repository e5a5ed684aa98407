// Commodity channel index around an efficiency-adaptive mean.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/momentum/adaptive_smoothing.hpp"
#include "indicators/moving_averages/typical_price.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The typical price over the last n bars measured from an adaptive mean: the plain mean of the
/// first full window, then mean += sc * (tp - mean), sc following the efficiency ratio of the window
/// (|tp - oldest tp| over the summed moves between neighbours). Value = (tp - mean) / (0.015 * mean
/// absolute deviation from that mean), or 0 when the deviation is not above 0.
class AdaptiveCci {
  public:
    static Expected<AdaptiveCci> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        if (n < 2) return IndicatorError::invalid_period("adaptive CCI needs period >= 2");
        return AdaptiveCci(n);
    }

    std::optional<double> update(const Bar& bar) {
        const double tp = typical_price(bar);
        tps_.push(tp);
        if (!tps_.full()) return std::nullopt;
        if (!has_mean_) {
            mean_ = exact_sum(tps_) / n_;
            has_mean_ = true;
        } else {
            double noise = 0.0;
            double before = tps_.oldest();
            for (std::size_t i = 1; i < tps_.size(); ++i) {
                noise += std::fabs(tps_[i] - before);
                before = tps_[i];
            }
            const double sc = noise > 0.0
                                  ? efficiency_smoothing(std::min(1.0, std::fabs(tp - tps_.oldest()) / noise))
                                  : kStillSmoothing;
            mean_ = sc * (tp - mean_) + mean_;
        }
        double deviation = 0.0;
        tps_.for_each([&](double v) { deviation += std::fabs(v - mean_); });
        const double md = deviation / n_;
        if (!(md > 0.0)) return 0.0;
        return (tp - mean_) / (md * 0.015);
    }

    std::uint64_t warmup_period() const { return tps_.capacity(); }

  private:
    explicit AdaptiveCci(std::uint64_t n) : tps_(Window<double>::reserved(n)), n_(static_cast<double>(n)) {}
    Window<double> tps_;
    double n_;
    double mean_ = 0.0;
    bool has_mean_ = false;
};

}  // namespace tolvane
