// Adaptive Laguerre filter (Ehlers).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/laguerre.hpp"
#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// A four-stage Laguerre filter whose gamma is the median of the last n absolute errors (close minus
/// the previous output), each normalised to [0, 1] by the window's range. The filter runs from the
/// first close; values are reported once the window holds n errors. The four stages start at the
/// first close rather than at zero: from zero the filter would climb towards the price over many
/// closes, and report a fraction of it (a sixth at n = 1, about a third at n = 5) as its first values.
class AdaptiveLaguerreFilter {
  public:
    static Expected<AdaptiveLaguerreFilter> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return AdaptiveLaguerreFilter(n);
    }

    std::optional<double> update(double x) {
        if (!has_output_) stages_.start_at(x);
        errors_.push(has_output_ ? std::fabs(x - output_) : 0.0);
        const double hi = window_max(errors_);
        const double lo = window_min(errors_);
        double gamma = 0.0;
        const double range = hi - lo;
        if (range > 0.0) {
            auto& scaled = scratch_.fill();
            errors_.for_each([&](double e) { scaled.push_back((e - lo) / range); });
            gamma = median_of_sorted(scratch_.sort_filled());
        }
        stages_.advance(x, gamma);
        const LaguerreStages& l = stages_;
        output_ = (2.0 * l.l2 + (2.0 * l.l1 + l.l0) + l.l3) / 6.0;
        has_output_ = true;
        if (!errors_.full()) return std::nullopt;
        return output_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit AdaptiveLaguerreFilter(std::uint64_t n) : errors_(Window<double>::reserved(n)), n_(n) {
        scratch_.reserve(static_cast<std::size_t>(n));
    }
    Window<double> errors_;
    SortScratch scratch_;
    std::uint64_t n_;
    LaguerreStages stages_;
    double output_ = 0.0;
    bool has_output_ = false;
};

}  // namespace tolvane
