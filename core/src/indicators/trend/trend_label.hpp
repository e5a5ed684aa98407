// Trend label: the sign of the least-squares slope of the close over the window.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// -1, 0 or +1: the sign of sum (i - (period - 1) / 2)(x_i - mean) over the last `period` closes,
/// i = 0 for the oldest. The centre (period - 1) / 2 is a real, a half for an even period.
class TrendLabel {
  public:
    static Expected<TrendLabel> make(std::uint64_t period) {
        if (period < 2) return IndicatorError::invalid_period("trend label needs period >= 2");
        if (auto err = check_bounded(period)) return *err;
        return TrendLabel(period);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double mean = exact_sum(closes_) / n_;
        double sum = 0.0;
        double i = 0.0;
        closes_.for_each([&](double x) {
            sum += (i - centre_) * (x - mean);
            i += 1.0;
        });
        return sum > 0.0 ? 1.0 : (sum < 0.0 ? -1.0 : 0.0);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit TrendLabel(std::uint64_t period)
        : closes_(Window<double>::reserved(period)),
          n_(static_cast<double>(period)),
          centre_((static_cast<double>(period) - 1.0) / 2.0) {}
    Window<double> closes_;
    double n_;
    double centre_;
};

}  // namespace tolvane
