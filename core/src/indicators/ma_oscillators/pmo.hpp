// Price momentum oscillator: a double exponential smoothing of the one-step rate of change.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"

namespace tolvane {

/// An exponential average with a given alpha whose first value is its first input; after that
/// mul_add(alpha, x, (1 - alpha) * average), the step of the `Ema` primitive.
class FirstSeededAverage {
  public:
    explicit FirstSeededAverage(double alpha) : alpha_(alpha), one_minus_alpha_(1.0 - alpha) {}

    double update(double x) {
        average_ = seeded_ ? mul_add(alpha_, x, one_minus_alpha_ * average_) : x;
        seeded_ = true;
        return average_;
    }

  private:
    double alpha_;
    double one_minus_alpha_;
    double average_ = 0.0;
    bool seeded_ = false;
};

/// roc1 = (close / previous - 1) * 100 (0 when the previous close is exactly 0) feeds an average with
/// alpha 2 / smoothing (e1); 10 * e1 feeds one with alpha 2 / signal_smoothing (e2), the value.
class Pmo {
  public:
    static Expected<Pmo> make(std::uint64_t smoothing, std::uint64_t signal_smoothing) {
        if (auto err = check_non_zero({smoothing, signal_smoothing})) return *err;
        if (smoothing < 2 || signal_smoothing < 2)
            return IndicatorError::invalid_period("PMO smoothing periods must be >= 2");
        const double alpha1 = 2.0 / static_cast<double>(smoothing);
        const double alpha2 = 2.0 / static_cast<double>(signal_smoothing);
        if (!(alpha1 > 0.0 && alpha1 <= 1.0) || !(alpha2 > 0.0 && alpha2 <= 1.0))
            return IndicatorError::invalid_period("alpha must be in (0.0, 1.0]");
        return Pmo(alpha1, alpha2);
    }

    std::optional<double> update(double close) {
        const double previous = previous_;
        previous_ = close;
        if (!has_previous_) {
            has_previous_ = true;
            return std::nullopt;
        }
        const double roc = previous == 0.0 ? 0.0 : (close / previous - 1.0) * 100.0;
        if (!std::isfinite(roc)) return std::nullopt;
        const double e1 = e1_.update(roc);
        const double scaled = 10.0 * e1;
        if (!std::isfinite(scaled)) return std::nullopt;
        return e2_.update(scaled);
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    Pmo(double alpha1, double alpha2) : e1_(alpha1), e2_(alpha2) {}
    FirstSeededAverage e1_;
    FirstSeededAverage e2_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
