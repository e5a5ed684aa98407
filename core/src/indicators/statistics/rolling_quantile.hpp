// Rolling quantile: the interpolated quantile q of the last n closes.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The window's quantile q: sorted copy, pos = (n - 1) q, linear between the neighbours of pos.
class RollingQuantile {
  public:
    static Expected<RollingQuantile> make(std::uint64_t n, double q) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(q) && q >= 0.0 && q <= 1.0))
            return IndicatorError::invalid_parameter("rolling quantile must be a finite value in [0.0, 1.0]");
        return RollingQuantile(n, q);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        return scratch_.quantile(closes_, q_);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    RollingQuantile(std::uint64_t n, double q) : closes_(Window<double>::reserved(n)), q_(q) {
        scratch_.reserve(n);
    }
    Window<double> closes_;
    SortScratch scratch_;
    double q_;
};

}  // namespace tolvane
