// Median channel: the median close -+ a multiple of the median absolute deviation from it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"

namespace tolvane {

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

}  // namespace tolvane
