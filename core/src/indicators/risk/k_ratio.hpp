// K-ratio of the last n returns: the least-squares slope b of their running total y_i = x_1 + ... + x_i
// against i = 1 ... n, over its standard error sqrt(SSR/(n - 2)/Σ(i - mean i)^2), SSR the residual sum
// of squares; 0 when SSR is not above 0 (a perfectly straight cumulative return). Two-pass fit about
// the means, rescanned on every update. A window whose returns after the oldest are identical makes
// such a straight line (the oldest return only sets where it starts), but the rounding of its fit
// leaves a residue of a few ulps in SSR that would publish a ratio near 1e16: it answers 0 without
// fitting.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

class KRatio {
  public:
    static Expected<KRatio> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 3, "k-ratio needs period >= 3")) return *err;
        return KRatio(n);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        const double n = static_cast<double>(n_);
        const double mean_i = (n + 1.0) / 2.0;
        double y = 0.0;
        double sum_y = 0.0;
        const double second = window_[1];
        bool straight = true;
        bool oldest = true;
        window_.for_each([&](double v) {
            straight = straight && (oldest || v == second);
            oldest = false;
            y += v;
            sum_y += y;
        });
        if (straight) return 0.0;
        const double mean_y = sum_y / n;
        double sxx = 0.0;
        double sxy = 0.0;
        double i = 0.0;
        y = 0.0;
        window_.for_each([&](double v) {
            i += 1.0;
            y += v;
            const double di = i - mean_i;
            sxx += di * di;
            sxy += di * (y - mean_y);
        });
        const double slope = sxy / sxx;
        const double intercept = mean_y - slope * mean_i;
        double ssr = 0.0;
        i = 0.0;
        y = 0.0;
        window_.for_each([&](double v) {
            i += 1.0;
            y += v;
            const double r = y - (intercept + slope * i);
            ssr += r * r;
        });
        if (!(ssr > 0.0)) return 0.0;
        return slope / std::sqrt(ssr / (n - 2.0) / sxx);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit KRatio(std::uint64_t n) : window_(Window<double>::reserved(n)), n_(n) {}
    Window<double> window_;
    std::uint64_t n_;
};

}  // namespace tolvane
