// Autocorrelation periodogram (Ehlers): the dominant cycle of the roofed close, as the power-weighted
// centre of the periods whose autocorrelation spectrum is at least half its peak.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "blocks/ehlers_stages.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// A one-pole high-pass of max_period feeds a super smoother of the fixed length 10; every close whose
/// high-pass value is finite puts the smoothed value into a window of max_period + 3. Once full: the
/// correlation of each lag 0 .. max_period over three pairs; the spectrum of lags 3 .. max_period at
/// each period min_period .. max_period, smoothed into a power table; the peak power decays by 0.995 a
/// close and rises to any larger power. The value is the centre of the periods whose power is at least
/// half the peak, weighted by that ratio, limited to [min_period, max_period]; min_period without any
/// power.
class AutocorrelationPeriodogram {
  public:
    static Expected<AutocorrelationPeriodogram> make(std::uint64_t min_period, std::uint64_t max_period) {
        if (auto err = check_both_non_zero(min_period, max_period)) return *err;
        // The correlations average over 3 pairs, so the shortest period must exceed 3.
        if (!(min_period >= 4 && min_period < max_period))
            return IndicatorError::invalid_period(
                "autocorrelation periodogram needs AvgLength < min_period < max_period");
        // The built-in smoother has the length 10, which the high-pass length must exceed.
        if (!(max_period > 10))
            return IndicatorError::invalid_period("lp_period must be strictly less than hp_period");
        if (auto err = check_bounded(max_period)) return *err;
        return AutocorrelationPeriodogram(min_period, max_period);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double hp = hp_.next(x);
        if (!std::isfinite(hp)) return std::nullopt;
        filtered_.push(smoother_.next(hp));
        if (!filtered_.full()) return std::nullopt;

        // f(i) is the filtered value i closes back.
        const std::size_t newest = filtered_.size() - 1;
        const auto f = [&](std::size_t i) { return filtered_[newest - i]; };
        for (std::size_t lag = 0; lag <= max_; ++lag) {
            double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
            for (std::size_t k = 0; k < 3; ++k) {
                const double a = f(k);
                const double b = f(lag + k);
                sx += a;
                sy += b;
                sxx += a * a;
                syy += b * b;
                sxy += a * b;
            }
            const double product = (3.0 * sxx - sx * sx) * (3.0 * syy - sy * sy);
            corr_[lag] = product > 0.0 ? (3.0 * sxy - sx * sy) / std::sqrt(product) : 0.0;
        }

        max_power_ *= 0.995;
        const double* table = trig_.data();
        for (std::size_t p = min_; p <= max_; ++p) {
            double c = 0.0;
            double s = 0.0;
            for (std::size_t lag = 3; lag <= max_; ++lag) {
                double cos_a;
                double sin_a;
                if (table != nullptr) {
                    cos_a = table[0];
                    sin_a = table[1];
                    table += 2;
                } else {
                    const double angle = angle_of(lag, p);
                    cos_a = std::cos(angle);
                    sin_a = std::sin(angle);
                }
                c += corr_[lag] * cos_a;
                s += corr_[lag] * sin_a;
            }
            power_[p] = 0.2 * (c * c + s * s) + 0.8 * power_[p];
            if (power_[p] > max_power_) max_power_ = power_[p];
        }

        const double lo = static_cast<double>(min_);
        if (!(max_power_ > 0.0)) return lo;
        double num = 0.0;
        double den = 0.0;
        for (std::size_t p = min_; p <= max_; ++p) {
            const double ratio = power_[p] / max_power_;
            if (ratio >= 0.5) {
                num += static_cast<double>(p) * ratio;
                den += ratio;
            }
        }
        if (!(den > 0.0)) return lo;
        return std::clamp(num / den, lo, static_cast<double>(max_));
    }

    std::uint64_t warmup_period() const { return max_ + 3; }

  private:
    AutocorrelationPeriodogram(std::uint64_t min_period, std::uint64_t max_period)
        : min_(static_cast<std::size_t>(min_period)),
          max_(static_cast<std::size_t>(max_period)),
          hp_(static_cast<double>(max_period)),
          smoother_(kSuperSmoother10),
          filtered_(Window<double>::reserved(max_period + 3)),
          corr_(max_ + 1, 0.0),
          power_(max_ + 1, 0.0) {
        // The cosines and sines of 2 pi N / p, period by period, while the table stays small; the
        // same values as computing them on every close.
        const std::size_t terms = (max_ - min_ + 1) * (max_ - 2);
        if (terms > kMaxTableTerms) return;
        trig_.reserve(2 * terms);
        for (std::size_t p = min_; p <= max_; ++p)
            for (std::size_t lag = 3; lag <= max_; ++lag) {
                trig_.push_back(std::cos(angle_of(lag, p)));
                trig_.push_back(std::sin(angle_of(lag, p)));
            }
    }
    static double angle_of(std::size_t lag, std::size_t p) {
        return 2.0 * std::numbers::pi * static_cast<double>(lag) / static_cast<double>(p);
    }
    static constexpr std::size_t kMaxTableTerms = std::size_t{1} << 20;
    std::size_t min_;
    std::size_t max_;
    OnePoleHighpass hp_;
    SuperSmootherStage smoother_;
    Window<double> filtered_;
    std::vector<double> corr_;   // the correlation of each lag, reused on every close
    std::vector<double> power_;  // indexed by period 0 .. max_period
    std::vector<double> trig_;   // cos, sin pairs of each (period, lag) term, or empty when too large
    double max_power_ = 0.0;
};

}  // namespace tolvane
