// The mean active return (close minus reference) per unit of its sample deviation.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

/// m / sqrt(v) of the last n spreads s = x - y (the active returns), with m their mean and v their
/// sample variance, or 0 while the spread does not vary.
class InformationRatio {
  public:
    static Expected<InformationRatio> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "information ratio needs period >= 2")) return *err;
        return InformationRatio(n);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x - y);
        if (!moments_.full()) return std::nullopt;
        const double v = moments_.sample_variance();
        if (v == 0.0) return 0.0;
        return moments_.mean() / std::sqrt(v);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit InformationRatio(std::uint64_t n) : moments_(n) {}
    RollingMoments moments_;
};

}  // namespace tolvane
