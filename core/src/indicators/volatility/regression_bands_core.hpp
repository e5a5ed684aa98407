// Bands around the least-squares line of the close window against position, at the newest close.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/window.hpp"

namespace tolvane {

/// The regression line's value at the newest close plus and minus multiplier times
/// sqrt(SSR / divisor), SSR being the sum of squared residuals of the window about the line.
class RegressionBandsCore {
  public:
    RegressionBandsCore(std::uint64_t n, double multiplier, double divisor)
        : closes_(Window<double>::reserved(n)), fit_(n), multiplier_(multiplier), divisor_(divisor) {}

    std::optional<std::array<double, 3>> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const PositionFit::Line line = fit_.fit(closes_);
        double ssr = 0.0;
        double x = 0.0;
        closes_.for_each([&](double y) {
            const double r = y - line.mean - (x * line.slope + line.intercept);
            ssr += r * r;
            x += 1.0;
        });
        const double w = multiplier_ * std::sqrt(ssr / divisor_);
        return std::array<double, 3>{line.newest + w, line.newest, line.newest - w};
    }

    std::uint64_t length() const { return closes_.capacity(); }

  private:
    Window<double> closes_;
    PositionFit fit_;
    double multiplier_;
    double divisor_;
};

}  // namespace tolvane
