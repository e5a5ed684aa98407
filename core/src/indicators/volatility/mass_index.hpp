// Measures of the bar range's exponential average: the mass index and Chaikin volatility.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/volatility/return_volatility.hpp"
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

/// The percentage change of the Ema of the bar range over roc_period values of that Ema:
/// (e - e_old) / e_old * 100, or 0 when e_old is exactly 0.
class ChaikinVolatility {
  public:
    static Expected<ChaikinVolatility> make(std::uint64_t ema_period, std::uint64_t roc_period) {
        if (auto err = check_window_length(ema_period)) return *err;
        if (auto err = check_window_length(roc_period)) return *err;
        return ChaikinVolatility(ema_period, roc_period);
    }

    std::optional<double> update(const Bar& bar) {
        auto e = ema_.update(bar.high - bar.low);
        if (!e) return std::nullopt;
        averages_.push(*e);
        if (!averages_.full()) return std::nullopt;
        const double old = averages_.oldest();
        if (old == 0.0) return 0.0;
        return (*e - old) / old * 100.0;
    }

    std::uint64_t warmup_period() const { return ema_.length() + averages_.capacity() - 1; }

  private:
    ChaikinVolatility(std::uint64_t ema_period, std::uint64_t roc_period)
        : ema_(ema_period), averages_(Window<double>::reserved(roc_period + 1)) {}
    EmaAverage ema_;
    Window<double> averages_;
};

}  // namespace tolvane
