// Schaff trend cycle: a doubly smoothed stochastic of the MACD line.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/extremes.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"

namespace tolvane {

/// One stage of the cycle: a window of `cycle` values; once full, the stochastic
/// k = (x - lo) * 100 / (hi - lo) over it (0 when hi is not above lo), smoothed by
/// s = (k - s) * factor + s, the first s being k itself. The window has no upper bound on its
/// length: one longer than `MAX_PERIOD` grows with the data instead of being reserved up front.
class SmoothedStochastic {
  public:
    SmoothedStochastic(std::uint64_t cycle, double factor)
        : values_(Window<double>::for_length(cycle)), factor_(factor) {}

    std::optional<double> update(double x) {
        values_.push(x);
        if (!values_.full()) return std::nullopt;
        const double hi = window_max(values_);
        const double lo = window_min(values_);
        const double k = hi > lo ? (x - lo) * 100.0 / (hi - lo) : 0.0;
        smoothed_ = has_smoothed_ ? (k - smoothed_) * factor_ + smoothed_ : k;
        has_smoothed_ = true;
        return smoothed_;
    }

  private:
    Window<double> values_;
    double factor_;
    double smoothed_ = 0.0;
    bool has_smoothed_ = false;
};

/// macd = `Ema`(fast) - `Ema`(slow) of the close enters a first smoothed stochastic; its values enter
/// a second one, whose values are the output.
class Stc {
  public:
    static Expected<Stc> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t cycle, double factor) {
        if (auto err = check_non_zero({fast, slow, cycle})) return *err;
        if (fast >= slow)
            return IndicatorError::invalid_period("STC fast period must be strictly less than slow");
        if (!(std::isfinite(factor) && factor > 0.0 && factor <= 1.0))
            return IndicatorError::invalid_period("STC factor must be a finite value in (0, 1]");
        if (auto err = check_all_bounded({fast, slow})) return *err;
        return Stc(fast, slow, cycle, factor);
    }

    std::optional<double> update(double close) {
        if (!spread_.update(close)) return std::nullopt;
        const double macd = spread_.difference();
        if (!std::isfinite(macd)) return std::nullopt;
        const auto first = first_.update(macd);
        if (!first) return std::nullopt;
        return second_.update(*first);
    }

    std::uint64_t warmup_period() const { return saturating_add(slow_ - 2, saturating_add(cycle_, cycle_)); }

  private:
    Stc(std::uint64_t fast, std::uint64_t slow, std::uint64_t cycle, double factor)
        : spread_(fast, slow), first_(cycle, factor), second_(cycle, factor), slow_(slow), cycle_(cycle) {}
    EmaSpread spread_;
    SmoothedStochastic first_;
    SmoothedStochastic second_;
    std::uint64_t slow_;
    std::uint64_t cycle_;
};

}  // namespace tolvane
