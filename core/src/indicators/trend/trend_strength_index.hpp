// Trend strength index: the coefficient of determination of the close against time, signed by the
// slope.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Over the last n closes y centred on their mean, against x = 0 (oldest) ... n - 1:
/// t = mul_add(n, sum y^2, -(sum y)^2), u = mul_add(n, sum x^2, -(sum x)^2) and
/// v = mul_add(n, sum xy, -(sum y)(sum x)); the value is v^2 / (t u) with the sign of v, or 0 when
/// t <= 0 (a flat window).
class TrendStrengthIndex {
  public:
    static Expected<TrendStrengthIndex> make(std::uint64_t n) {
        if (n == 0) return IndicatorError::period_zero();
        if (n < 2) return IndicatorError::invalid_period("period must be >= 2 for a regression");
        if (auto err = check_bounded(n)) return *err;
        return TrendStrengthIndex(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const CentredSums s = centred_sums(closes_);
        const double t = mul_add(n_, s.yy, -(s.y * s.y));
        if (t <= 0.0) return 0.0;
        const double v = mul_add(n_, s.xy, -(s.y * sx_));
        const double r = v * v / (t * u_);
        return v < 0.0 ? -r : r;
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit TrendStrengthIndex(std::uint64_t n)
        : closes_(Window<double>::reserved(n)), n_(static_cast<double>(n)) {
        const PositionFit fit(n);
        sx_ = fit.sx();
        u_ = mul_add(n_, fit.sxx(), -(sx_ * sx_));
    }
    Window<double> closes_;
    double n_;
    double sx_ = 0.0;
    double u_ = 0.0;
};

}  // namespace tolvane
