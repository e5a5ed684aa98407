// Upside potential ratio of the last n returns against a minimum acceptable return: the mean excess
// above it over the root mean square shortfall below it, 0 without shortfall. Both sums are kept by
// plain add and subtract, never recomputed.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

class UpsidePotentialRatio {
  public:
    static Expected<UpsidePotentialRatio> make(std::uint64_t n, double mar) {
        if (auto err = check_period_at_least(n, 2, "upside potential ratio needs period >= 2")) {
            return *err;
        }
        if (!std::isfinite(mar)) return IndicatorError::invalid_parameter("mar must be finite");
        return UpsidePotentialRatio(n, mar);
    }

    std::optional<double> update(double x) {
        if (window_.full()) {
            const double old = window_.replace_oldest(x);
            up_ = (up_ - up_of(old)) + up_of(x);
            down_ = (down_ - down_of(old)) + down_of(x);
        } else {
            window_.push(x);
            up_ = up_ + up_of(x);
            down_ = down_ + down_of(x);
        }
        if (!window_.full()) return std::nullopt;
        const double mean_square_down = down_ / n_real_;
        if (!(mean_square_down > 0.0)) return 0.0;
        return (up_ / n_real_) / std::sqrt(mean_square_down);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    UpsidePotentialRatio(std::uint64_t n, double mar)
        : window_(Window<double>::reserved(n)), n_(n), n_real_(static_cast<double>(n)), mar_(mar) {}
    double up_of(double x) const { return std::max(x - mar_, 0.0); }
    double down_of(double x) const {
        const double d = std::min(x - mar_, 0.0);
        return d * d;
    }
    Window<double> window_;
    std::uint64_t n_;
    double n_real_;
    double mar_;
    double up_ = 0.0;
    double down_ = 0.0;
};

}  // namespace tolvane
