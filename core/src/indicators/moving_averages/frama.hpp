// Fractal adaptive moving average.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// An exponential average whose alpha comes from the fractal dimension of the last n closes, read off
/// the ranges of the whole window and of its older and newer halves: d = (ln(r_old + r_new) -
/// ln(r_all)) / ln 2, alpha = exp(-4.6 (d - 1)) clamped to [0.01, 1]; a flat range gives 0.01.
class Frama {
  public:
    static Expected<Frama> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        if (n == 1) return IndicatorError::invalid_period("FRAMA period must be at least 2");
        if (n % 2 != 0) return IndicatorError::invalid_period("FRAMA period must be even");
        return Frama(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        constexpr double inf = std::numeric_limits<double>::infinity();
        double hi1 = -inf, lo1 = inf, hi2 = -inf, lo2 = inf;
        std::size_t i = 0;
        closes_.for_each([&](double c) {
            if (i++ < half_) {
                hi1 = c > hi1 ? c : hi1;
                lo1 = c < lo1 ? c : lo1;
            } else {
                hi2 = c > hi2 ? c : hi2;
                lo2 = c < lo2 ? c : lo2;
            }
        });
        const double hi = std::max(hi1, hi2);
        const double lo = std::min(lo1, lo2);
        const double r_all = (hi - lo) / n_real_;
        const double r_old = (hi1 - lo1) / half_real_;
        const double r_new = (hi2 - lo2) / half_real_;
        double alpha = 0.01;
        if (r_all > 0.0 && r_old > 0.0 && r_new > 0.0) {
            const double d = (std::log(r_old + r_new) - std::log(r_all)) / 0.6931471805599453;
            alpha = std::clamp(std::exp(-4.6 * (d - 1.0)), 0.01, 1.0);
        }
        const double prev = has_value_ ? value_ : x;
        value_ = (1.0 - alpha) * prev + x * alpha;
        has_value_ = true;
        return value_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Frama(std::uint64_t n)
        : closes_(Window<double>::reserved(n)),
          n_(n),
          half_(static_cast<std::size_t>(n / 2)),
          n_real_(static_cast<double>(n)),
          half_real_(static_cast<double>(n / 2)) {}
    Window<double> closes_;
    std::uint64_t n_;
    std::size_t half_;
    double n_real_;
    double half_real_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
