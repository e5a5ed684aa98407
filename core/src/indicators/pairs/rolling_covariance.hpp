// The covariance of the two series' changes over a window.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/pairs/previous_pair.hpp"

namespace tolvane {

/// The population covariance of the last n changes (x - x_prev, y - y_prev); the first pair is only
/// stored, so the first value comes at the (n + 1)-th accepted pair.
class RollingCovariance {
  public:
    static Expected<RollingCovariance> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "rolling covariance needs period >= 2")) return *err;
        return RollingCovariance(n);
    }

    std::optional<double> update(double x, double y) {
        const auto prev = prev_.exchange(x, y);
        if (!prev) return std::nullopt;
        moments_.push(x - prev->a, y - prev->b);
        if (!moments_.full()) return std::nullopt;
        return moments_.statistics().cov;
    }

    std::uint64_t warmup_period() const { return moments_.length() + 1; }

  private:
    explicit RollingCovariance(std::uint64_t n) : moments_(n) {}
    PreviousPair prev_;
    PairedMoments moments_;
};

}  // namespace tolvane
