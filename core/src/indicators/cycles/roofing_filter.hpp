// Roofing filter (Ehlers): a one-pole high-pass followed by a super smoother.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// The high-pass takes its alpha from hp_period and feeds a super smoother of lp_period, whose output
/// is the value at every close. A high-pass value that is not finite gives no value and does not
/// reach the smoother. Only lp_period is bounded: hp_period is above it and sizes no storage.
class RoofingFilter {
  public:
    static Expected<RoofingFilter> make(std::uint64_t lp_period, std::uint64_t hp_period) {
        if (auto err = check_both_non_zero(lp_period, hp_period)) return *err;
        if (lp_period >= hp_period)
            return IndicatorError::invalid_period("lp_period must be strictly less than hp_period");
        if (auto err = check_bounded(lp_period)) return *err;
        return RoofingFilter(lp_period, hp_period);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double hp = hp_.next(x);
        if (!std::isfinite(hp)) return std::nullopt;
        return smoother_.next(hp);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    RoofingFilter(std::uint64_t lp_period, std::uint64_t hp_period)
        : hp_(static_cast<double>(hp_period)), smoother_(static_cast<double>(lp_period)) {}
    OnePoleHighpass hp_;
    SuperSmootherStage smoother_;
};

}  // namespace tolvane
