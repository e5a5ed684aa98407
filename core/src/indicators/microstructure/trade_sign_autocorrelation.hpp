// Trade-sign autocorrelation: how often consecutive prints of the last `period` share a side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A window of the last `period` trade signs (+1 buy, -1 sell); once full, the sum over consecutive
/// pairs of sign * next sign, divided by period - 1. The products are integers, so their sum is kept
/// exactly as the window moves (the pair entering with the new sign in, the pair leaving with the
/// oldest out) instead of rescanning the window.
class TradeSignAutocorrelation {
  public:
    static Expected<TradeSignAutocorrelation> make(std::uint64_t period) {
        if (period < 2) return IndicatorError::invalid_period("trade-sign autocorrelation needs period >= 2");
        if (auto err = check_bounded(period)) return *err;
        return TradeSignAutocorrelation(period);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        for (const Trade& t : trades) {
            const std::int8_t sign = t.sell ? -1 : 1;
            if (!signs_.empty()) pair_sum_ += signs_.newest() * sign;
            if (signs_.full()) pair_sum_ -= signs_[0] * signs_[1];
            signs_.push(sign);
        }
        if (!signs_.full()) return std::nullopt;
        return static_cast<double>(pair_sum_) / pairs_;
    }

    std::uint64_t warmup_period() const { return signs_.capacity(); }

  private:
    explicit TradeSignAutocorrelation(std::uint64_t period)
        : signs_(Window<std::int8_t>::reserved(period)), pairs_(static_cast<double>(period - 1)) {}
    Window<std::int8_t> signs_;
    std::int64_t pair_sum_ = 0;  // sum of sign * next sign over the window's consecutive pairs
    double pairs_;
};

}  // namespace tolvane
