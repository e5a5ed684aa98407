// Bomar bands: the window mean -+ a quantile of the closes' relative deviations from it.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"

namespace tolvane {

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
