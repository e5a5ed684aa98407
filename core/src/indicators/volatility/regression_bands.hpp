// Bands around the least-squares line of the window against position: the regression channel,
// standard error bands and projection bands.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/least_squares.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "inputs.hpp"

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

/// `upper`, `middle`, `lower`: the regression line at the newest close -+ multiplier * sqrt(SSR / n).
class LinRegChannel {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<LinRegChannel> make(std::uint64_t n, double multiplier) {
        if (n < 2) return IndicatorError::invalid_period("linear regression channel needs period >= 2");
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return LinRegChannel(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(double close) { return core_.update(close); }
    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    LinRegChannel(std::uint64_t n, double multiplier) : core_(n, multiplier, static_cast<double>(n)) {}
    RegressionBandsCore core_;
};

/// `upper`, `middle`, `lower`: the regression line -+ multiplier * sqrt(SSR / (n - 2)).
class StandardErrorBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<StandardErrorBands> make(std::uint64_t n, double multiplier) {
        if (n < 3) return IndicatorError::invalid_period("standard error bands need period >= 3");
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(multiplier)) return *err;
        return StandardErrorBands(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(double close) { return core_.update(close); }
    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    StandardErrorBands(std::uint64_t n, double multiplier)
        : core_(n, multiplier, static_cast<double>(n) - 2.0) {}
    RegressionBandsCore core_;
};

/// `upper`, `middle`, `lower`: every high of the window carried forward to the newest bar along the
/// regression slope of the highs, the largest of them; the lows likewise along their own slope,
/// the smallest; the middle is their midpoint.
class ProjectionBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<ProjectionBands> make(std::uint64_t n) {
        if (n < 2) return IndicatorError::invalid_period("projection bands need period >= 2");
        if (auto err = check_window_length(n)) return *err;
        return ProjectionBands(n);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!highs_.full()) return std::nullopt;
        const double slope_high = fit_.fit(highs_).slope;
        const double slope_low = fit_.fit(lows_).slope;
        double upper = -std::numeric_limits<double>::infinity();
        double lower = std::numeric_limits<double>::infinity();
        const std::size_t n = highs_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double ahead = static_cast<double>(n - 1 - i);
            upper = max_num(upper, highs_[i] + slope_high * ahead);
            lower = min_num(lower, lows_[i] + slope_low * ahead);
        }
        return std::array<double, 3>{upper, midpoint(upper, lower), lower};
    }

    std::uint64_t warmup_period() const { return highs_.capacity(); }

  private:
    explicit ProjectionBands(std::uint64_t n)
        : highs_(Window<double>::reserved(n)), lows_(Window<double>::reserved(n)), fit_(n) {}
    Window<double> highs_;
    Window<double> lows_;
    PositionFit fit_;
};

}  // namespace tolvane
