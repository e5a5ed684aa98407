// Even better sinewave (Ehlers): the three-value mean of the filtered close over its root mean square.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// alpha1 = (1 - sin(2 pi / hp_period)) / cos(2 pi / hp_period); hp = alpha1 hp1 + (x - x1)
/// midpoint(1, alpha1), 0 on the first close; a super smoother of ss_period on hp gives filt. Once three
/// filt values exist: wave / sqrt(power), clamped to [-1, 1], from their mean and mean square, or 0
/// while power is not above 0. Only ss_period is bounded; hp_period sizes nothing.
class EvenBetterSinewave {
  public:
    static Expected<EvenBetterSinewave> make(std::uint64_t hp_period, std::uint64_t ss_period) {
        if (auto err = check_both_non_zero(hp_period, ss_period)) return *err;
        if (auto err = check_bounded(ss_period)) return *err;
        return EvenBetterSinewave(hp_period, ss_period);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double hp = count_ >= 1 ? alpha1_ * hp1_ + (x - x1_) * half_ : 0.0;
        x1_ = x;
        hp1_ = hp;
        const double filt = smoother_.next(hp);
        const double f1 = f1_;
        const double f2 = f2_;
        f2_ = f1_;
        f1_ = filt;
        if (count_ < 2) {
            ++count_;
            return std::nullopt;
        }
        const double wave = (filt + f1 + f2) / 3.0;
        const double power = (filt * filt + f1 * f1 + f2 * f2) / 3.0;
        if (!(power > 0.0)) return 0.0;
        return std::clamp(wave / std::sqrt(power), -1.0, 1.0);
    }

    std::uint64_t warmup_period() const { return 3; }

  private:
    EvenBetterSinewave(std::uint64_t hp_period, std::uint64_t ss_period)
        : smoother_(static_cast<double>(ss_period)) {
        const double w = 2.0 * std::numbers::pi / static_cast<double>(hp_period);
        alpha1_ = (1.0 - std::sin(w)) / std::cos(w);
        half_ = midpoint(1.0, alpha1_);
    }
    double alpha1_ = 0.0;
    double half_ = 0.0;
    SuperSmootherStage smoother_;
    double x1_ = 0.0;
    double hp1_ = 0.0;
    double f1_ = 0.0;
    double f2_ = 0.0;
    int count_ = 0;
};

}  // namespace tolvane
