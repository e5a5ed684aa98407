// Mass index: the sum of the recent ratios of an Ema of the bar range to an Ema of that Ema.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The sum of the last sum_period ratios Ema(range) / Ema(Ema(range)) (1 when the outer average is
/// exactly 0). The sum is purely incremental: the evicted ratio is subtracted and the new one added,
/// with no recomputation.
class MassIndex {
  public:
    static Expected<MassIndex> make(std::uint64_t ema_period, std::uint64_t sum_period) {
        if (auto err = check_both_non_zero(ema_period, sum_period)) return *err;
        if (auto err = check_bounded(ema_period)) return *err;
        return MassIndex(ema_period, sum_period);
    }

    std::optional<double> update(const Bar& bar) {
        auto emas = emas_.update(bar.high - bar.low);
        if (!emas) return std::nullopt;
        const double ratio = (*emas)[1] == 0.0 ? 1.0 : (*emas)[0] / (*emas)[1];
        if (ratios_.full()) {
            sum_ = (sum_ - ratios_.replace_oldest(ratio)) + ratio;
        } else {
            sum_ = sum_ + ratio;
            ratios_.push(ratio);
        }
        if (!ratios_.full()) return std::nullopt;
        return sum_;
    }

    /// sum_period + 2 ema_period - 2; the unbounded sum_period can reach 2^64 - 1, so the sum saturates.
    std::uint64_t warmup_period() const { return saturating_add(sum_period_, 2 * ema_period_ - 2); }

  private:
    MassIndex(std::uint64_t ema_period, std::uint64_t sum_period)
        : emas_(ema_period), ratios_(sum_period), ema_period_(ema_period), sum_period_(sum_period) {}
    Chain<EmaAverage, 2> emas_;  // a non-finite stage gives no value
    Window<double> ratios_;      // grows as it fills: sum_period has no upper bound
    double sum_ = 0.0;
    std::uint64_t ema_period_;
    std::uint64_t sum_period_;
};

}  // namespace tolvane
