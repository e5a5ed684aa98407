// The strongest correlation of the close with the reference shifted by up to max_lag steps.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/window_correlation.hpp"

namespace tolvane {

/// Over the last N = w + 2L pairs: the closes at positions L ... L + w - 1 correlated with the
/// references d positions later, for every offset d in [-L, L] (negative: the reference leads). The
/// value, kept as the one output "correlation", is the correlation of largest magnitude, with its
/// sign; ties keep the smaller |d| and, at equal |d|, the negative offset.
class LeadLagCrossCorrelation {
  public:
    static constexpr std::array<const char*, 1> outputs{"correlation"};

    static Expected<LeadLagCrossCorrelation> make(std::uint64_t window, std::uint64_t max_lag) {
        if (window < 2) return IndicatorError::invalid_period("lead-lag cross-correlation needs window >= 2");
        if (auto err = check_bounded(window)) return *err;
        if (max_lag == 0)
            return IndicatorError::invalid_period("lead-lag cross-correlation needs max_lag >= 1");
        // max_lag has no bound of its own; the rings are reserved now, so it takes the bound of
        // every window length.
        if (auto err = check_bounded(max_lag)) return *err;
        return LeadLagCrossCorrelation(window, max_lag);
    }

    std::optional<std::array<double, 1>> update(double x, double y) {
        closes_.push(x);
        references_.push(y);
        if (!closes_.full()) return std::nullopt;
        xs_.clear();
        ys_.clear();
        closes_.for_each([&](double v) { xs_.push_back(v); });
        references_.for_each([&](double v) { ys_.push_back(v); });
        double best = correlation_at(0);
        for (std::size_t r = 1; r <= lag_; ++r) {
            const double lead = correlation_at(-static_cast<std::ptrdiff_t>(r));
            if (std::fabs(lead) > std::fabs(best)) best = lead;
            const double lag = correlation_at(static_cast<std::ptrdiff_t>(r));
            if (std::fabs(lag) > std::fabs(best)) best = lag;
        }
        return std::array<double, 1>{best};
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    LeadLagCrossCorrelation(std::uint64_t window, std::uint64_t max_lag)
        : closes_(Window<double>::reserved(window + 2 * max_lag)),
          references_(Window<double>::reserved(window + 2 * max_lag)),
          w_(static_cast<std::size_t>(window)),
          lag_(static_cast<std::size_t>(max_lag)) {
        // Reserved, not filled: the pages of a long window are only touched once it has data.
        xs_.reserve(w_ + 2 * lag_);
        ys_.reserve(w_ + 2 * lag_);
    }

    double correlation_at(std::ptrdiff_t d) const {
        return population_correlation(xs_.data() + lag_, ys_.data() + (static_cast<std::ptrdiff_t>(lag_) + d),
                                      w_);
    }

    Window<double> closes_;
    Window<double> references_;
    std::vector<double> xs_;  // the closes of the rings, oldest first
    std::vector<double> ys_;  // the references, oldest first
    std::size_t w_;
    std::size_t lag_;
};

}  // namespace tolvane
