// Correlation trend indicator: the correlation of the close with time over the window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Over the last n closes y centred on their mean, against x = 0 (oldest) ... n - 1 with the
/// position sums Sx and Sxx: o = (n sum y^2 - (sum y)^2)(n Sxx - Sx^2) and the value is
/// (n sum xy - Sx sum y) / sqrt(o), clamped to [-1, 1], or 0 when o is exactly 0 (a flat window).
class CorrelationTrendIndicator {
  public:
    static Expected<CorrelationTrendIndicator> make(std::uint64_t n) {
        if (n < 2) return IndicatorError::invalid_period("CTI needs period >= 2");
        if (auto err = check_bounded(n)) return *err;
        return CorrelationTrendIndicator(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const CentredSums s = centred_sums(closes_);
        const double o = (n_ * s.yy - s.y * s.y) * position_spread_;
        if (o == 0.0) return 0.0;
        const double r = (n_ * s.xy - sx_ * s.y) / std::sqrt(o);
        return std::clamp(r, -1.0, 1.0);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit CorrelationTrendIndicator(std::uint64_t n)
        : closes_(Window<double>::reserved(n)), n_(static_cast<double>(n)) {
        const PositionFit fit(n);
        sx_ = fit.sx();
        position_spread_ = n_ * fit.sxx() - sx_ * sx_;
    }
    Window<double> closes_;
    double n_;
    double sx_ = 0.0;
    double position_spread_ = 0.0;  // n Sxx - Sx^2
};

}  // namespace tolvane
