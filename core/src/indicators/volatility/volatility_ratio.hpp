// Volatility ratio: each true range against an exponential average of the true ranges before it.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each true range against an exponentially smoothed true range. The first bar only provides the
/// previous close; the next n true ranges seed the average with their mean (no value yet); from
/// then on each true range is divided by the average before this bar (0 when that average is not
/// positive), and the average then moves by alpha = 2 / (n + 1).
class VolatilityRatio {
  public:
    static Expected<VolatilityRatio> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return VolatilityRatio(n);
    }

    std::optional<double> update(const Bar& bar) {
        const bool first = !true_range_.has_previous();
        const double tr = true_range_.next(bar);
        if (first) return std::nullopt;
        if (!average_.seeded()) {
            average_.update(tr);
            return std::nullopt;
        }
        const double before = average_.value();
        const double ratio = before > 0.0 ? tr / before : 0.0;
        average_.update(tr);
        return ratio;
    }

    std::uint64_t warmup_period() const { return average_.length() + 2; }

  private:
    /// average (1 - alpha) + tr alpha, alpha = 2 / (n + 1), without a fused step.
    struct Step {
        explicit Step(std::uint64_t n)
            : alpha(2.0 / (static_cast<double>(n) + 1.0)), one_minus_alpha(1.0 - alpha) {}
        double next(double average, double tr) const { return average * one_minus_alpha + tr * alpha; }
        double alpha;
        double one_minus_alpha;
    };

    explicit VolatilityRatio(std::uint64_t n) : average_(n) {}

    SeededAverage<Step> average_;
    TrueRangeSeries true_range_;
};

}  // namespace tolvane
