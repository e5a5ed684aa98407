// Rolling min-max scaler: the newest close's position within the range of the last n closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// (x - min) / (max - min) over the window, scanned at every update; 0.5 when max - min <= 0.
class RollingMinMaxScaler {
  public:
    static Expected<RollingMinMaxScaler> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "min-max scaler needs period >= 2")) return *err;
        return RollingMinMaxScaler(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double lo = window_min(closes_);
        const double range = window_max(closes_) - lo;
        if (range <= 0.0) return 0.5;  // a flat window: the middle of an empty range
        return (close - lo) / range;
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit RollingMinMaxScaler(std::uint64_t n) : closes_(Window<double>::reserved(n)) {}
    Window<double> closes_;
};

}  // namespace tolvane
