// Bands from order statistics of the close window: quartile bands, the median channel and Bomar
// bands.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: the window's quantiles 0.75, 0.5 and 0.25.
class QuartileBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<QuartileBands> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return QuartileBands(n);
    }

    std::optional<std::array<double, 3>> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        auto s = scratch_.sorted(closes_);
        return std::array<double, 3>{quantile_of_sorted(s, 0.75), quantile_of_sorted(s, 0.5),
                                     quantile_of_sorted(s, 0.25)};
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit QuartileBands(std::uint64_t n) : closes_(Window<double>::reserved(n)) { scratch_.reserve(n); }
    Window<double> closes_;
    SortScratch scratch_;
};

/// `upper`, `middle`, `lower`: the window's quantile 0.5 c, plus and minus multiplier times the
/// quantile 0.5 of |x - c|. Both use the interpolating quantile rule, so an even window gives
/// s[i] + (s[i + 1] - s[i]) * 0.5 rather than the midpoint form of the median.
class MedianChannel {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<MedianChannel> make(std::uint64_t n, double multiplier) {
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return MedianChannel(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double c = quantile_of_sorted(scratch_.sorted(closes_), 0.5);
        auto& deviations = scratch_.fill();
        closes_.for_each([&](double x) { deviations.push_back(std::fabs(x - c)); });
        const double b = quantile_of_sorted(scratch_.sort_filled(), 0.5);
        const double w = multiplier_ * b;
        return std::array<double, 3>{c + w, c, c - w};
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    MedianChannel(std::uint64_t n, double multiplier)
        : closes_(Window<double>::reserved(n)), multiplier_(multiplier) {
        scratch_.reserve(n);
    }
    Window<double> closes_;
    SortScratch scratch_;
    double multiplier_;
};

/// `upper`, `middle`, `lower`: the window mean g plus and minus |g| times the `coverage` quantile of
/// the relative deviations |x - g| / |g| (all 0 when g is exactly 0).
class BomarBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<BomarBands> make(std::uint64_t n, double coverage) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(coverage) && coverage > 0.0 && coverage <= 1.0))
            return IndicatorError::invalid_parameter(
                "bomar bands coverage must be a finite value in (0.0, 1.0]");
        return BomarBands(n, coverage);
    }

    std::optional<std::array<double, 3>> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        // The mean is summed afresh from the window at every bar, oldest first.
        const double g = exact_sum(closes_) / static_cast<double>(closes_.size());
        const double h = std::fabs(g);
        auto& deviations = scratch_.fill();
        closes_.for_each([&](double x) { deviations.push_back(g == 0.0 ? 0.0 : std::fabs(x - g) / h); });
        const double q = quantile_of_sorted(scratch_.sort_filled(), coverage_);
        return std::array<double, 3>{g + h * q, g, g - h * q};
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    BomarBands(std::uint64_t n, double coverage) : closes_(Window<double>::reserved(n)), coverage_(coverage) {
        scratch_.reserve(n);
    }
    Window<double> closes_;
    SortScratch scratch_;
    double coverage_;
};

}  // namespace tolvane
