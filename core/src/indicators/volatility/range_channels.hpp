// Channels built from the highs and lows of recent bars: Donchian, the Hurst channel, acceleration
// bands and fractal chaos bands.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper` = highest high and `lower` = lowest low of the last n bars, `middle` their midpoint.
/// The extremes come from monotonic queues, which give the scanned values at constant cost.
class Donchian {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<Donchian> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Donchian(n);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (highs_.pushed() < n_) return std::nullopt;
        const double upper = highs_.value();
        const double lower = lows_.value();
        return std::array<double, 3>{upper, midpoint(upper, lower), lower};
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Donchian(std::uint64_t n) : highs_(n), lows_(n), n_(n) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    std::uint64_t n_;
};

/// `upper`, `middle`, `lower`: an Sma of the close plus and minus multiplier times the range
/// (highest high - lowest low) of the last n bars.
class HurstChannel {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The multiplier is checked before the period.
    static Expected<HurstChannel> make(std::uint64_t n, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return HurstChannel(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        auto sma = sma_.update(bar.close);
        if (!sma) return std::nullopt;
        const double w = (highs_.value() - lows_.value()) * multiplier_;
        return std::array<double, 3>{*sma + w, *sma, *sma - w};
    }

    std::uint64_t warmup_period() const { return sma_.length(); }

  private:
    HurstChannel(std::uint64_t n, double multiplier)
        : highs_(n), lows_(n), sma_(n), multiplier_(multiplier) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    Sma sma_;
    double multiplier_;
};

/// `upper`, `middle`, `lower`: Smas of the high widened by factor * r, of the close, and of the low
/// narrowed by factor * r, with r = (high - low) / (high + low) (0 when high + low is exactly 0).
class AccelerationBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The factor is checked before the period.
    static Expected<AccelerationBands> make(std::uint64_t n, double factor) {
        if (auto err = check_multiplier(factor)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return AccelerationBands(n, factor);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const double sum = bar.high + bar.low;
        const double r = sum == 0.0 ? 0.0 : (bar.high - bar.low) / sum;
        auto upper = upper_.update(mul_add(factor_, r, 1.0) * bar.high);
        auto middle = middle_.update(bar.close);
        auto lower = lower_.update(mul_add(-factor_, r, 1.0) * bar.low);
        if (!upper || !middle || !lower) return std::nullopt;
        return std::array<double, 3>{*upper, *middle, *lower};
    }

    std::uint64_t warmup_period() const { return middle_.length(); }

  private:
    AccelerationBands(std::uint64_t n, double factor) : upper_(n), middle_(n), lower_(n), factor_(factor) {}
    Sma upper_;
    Sma middle_;
    Sma lower_;
    double factor_;
};

/// `upper`, `lower`: the last confirmed fractal high and low. Over a window of 2n + 1 bars, the
/// centre bar is a fractal high when its high is strictly above every other high in the window (a
/// shared highest high confirms nothing), and a fractal low likewise. Values come once both levels
/// exist.
class FractalChaosBands {
  public:
    static constexpr std::array<const char*, 2> outputs{"upper", "lower"};

    static Expected<FractalChaosBands> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return FractalChaosBands(n);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (highs_.full()) {
            const std::size_t centre = highs_.size() / 2;
            const double h = highs_[centre];
            const double l = lows_[centre];
            bool fractal_high = true;
            bool fractal_low = true;
            for (std::size_t i = 0; i < highs_.size(); ++i) {
                if (i == centre) continue;
                if (!(h > highs_[i])) fractal_high = false;
                if (!(l < lows_[i])) fractal_low = false;
            }
            if (fractal_high) {
                upper_ = h;
                has_upper_ = true;
            }
            if (fractal_low) {
                lower_ = l;
                has_lower_ = true;
            }
        }
        if (!has_upper_ || !has_lower_) return std::nullopt;
        return std::array<double, 2>{upper_, lower_};
    }

    std::uint64_t warmup_period() const { return highs_.capacity(); }

  private:
    explicit FractalChaosBands(std::uint64_t n)
        : highs_(Window<double>::reserved(2 * n + 1)), lows_(Window<double>::reserved(2 * n + 1)) {}
    Window<double> highs_;
    Window<double> lows_;
    double upper_ = 0.0;
    double lower_ = 0.0;
    bool has_upper_ = false;
    bool has_lower_ = false;
};

}  // namespace tolvane
