// The least-squares line through a window against position x = 0 (oldest) ... n - 1 (newest).
#pragma once

#include <cstdint>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"

namespace tolvane {

/// The position sums of a window of n and the fits built on them. Sx = n(n - 1)/2 and
/// Sxx = (2n - 1) n (n - 1) / 6 are computed once; every fit scans the window oldest first.
class PositionFit {
  public:
    /// A fit of window values centred on their mean b: the line b + intercept + slope * x.
    struct Line {
        double mean;       // b, the window mean
        double slope;      //
        double intercept;  // of the centred values y - b at x = 0
        double newest;     // the fitted value at x = n - 1: (n - 1) * slope + (b + intercept)
    };

    /// A window of one value (n = 1) has no direction: its slope is 0 and its fitted value is the
    /// value itself (the formula would divide 0 by 0).
    explicit PositionFit(std::uint64_t n)
        : n_(static_cast<double>(n)),
          sx_(n_ * (n_ - 1.0) / 2.0),
          sxx_((2.0 * n_ - 1.0) * n_ * (n_ - 1.0) / 6.0),
          denominator_(sxx_ * n_ - sx_ * sx_) {}

    double sx() const { return sx_; }
    double sxx() const { return sxx_; }
    /// n Sxx - Sx^2, the slope's denominator.
    double denominator() const { return denominator_; }

    /// The slope from the sums of x * y and of y over the window: (Sxy n - Sy Sx) / (Sxx n - Sx^2).
    double slope(double sum_xy, double sum_y) const {
        if (denominator_ == 0.0) return 0.0;
        return (sum_xy * n_ - sum_y * sx_) / denominator_;
    }

    /// The slope and the intercept (at x = 0) of the line through the window's values less `base`.
    struct Offsets {
        double slope;
        double intercept;
    };

    /// The fit of y - base over a full window.
    Offsets fit_about(const Window<double>& w, double base) const {
        double sum_xy = 0.0;
        double sum_y = 0.0;
        double x = 0.0;
        w.for_each([&](double y) {
            const double d = y - base;
            sum_xy += x * d;
            sum_y += d;
            x += 1.0;
        });
        const double s = slope(sum_xy, sum_y);
        return {s, (sum_y - sx_ * s) / n_};
    }

    /// The fit of a full window, centred on its mean so that large levels do not swamp the slope.
    Line fit(const Window<double>& w) const {
        const double b = exact_sum(w) / n_;
        const Offsets o = fit_about(w, b);
        return {b, o.slope, o.intercept, (n_ - 1.0) * o.slope + (b + o.intercept)};
    }

  private:
    double n_;
    double sx_;
    double sxx_;
    double denominator_;
};

/// The sums of a full window's values y centred on their mean (sum oldest first, divided by the
/// count) against position x = 0 (oldest) ... n - 1: sum y, sum y^2 and sum x y, in one pass oldest
/// first. The correlation-style members build on them.
struct CentredSums {
    double y;
    double yy;
    double xy;
};

inline CentredSums centred_sums(const Window<double>& w) {
    const double mean = exact_sum(w) / static_cast<double>(w.size());
    CentredSums s{0.0, 0.0, 0.0};
    double x = 0.0;
    w.for_each([&](double v) {
        const double y = v - mean;
        s.y += y;
        s.yy += y * y;
        s.xy += x * y;
        x += 1.0;
    });
    return s;
}

}  // namespace tolvane
