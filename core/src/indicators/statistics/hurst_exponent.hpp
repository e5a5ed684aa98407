// Hurst exponent of the last n closes by rescaled range over segments of several lengths.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/statistics/window_mean.hpp"

namespace tolvane {

/// For k = 1 ... chunks segments of length s = floor(n / k) (the first k s closes of the window):
/// each segment's rescaled range R / S (R the span of the running sums of its deviations from its
/// mean, S their root mean square; segments with R or S zero are left out) is averaged into the point
/// (ln s, ln mean R/S). The value is the least-squares slope through the points, clamped to [0, 1],
/// or 0.5 with fewer than two points. O(chunks n) per update.
class HurstExponent {
  public:
    /// The period has no upper bound beyond 2 chunks: the window grows as it fills.
    static Expected<HurstExponent> make(std::uint64_t n, std::uint64_t chunks) {
        if (chunks < 2) return IndicatorError::invalid_period("Hurst chunks must be >= 2");
        if (auto err = check_bounded(chunks)) return *err;
        if (n < 2 * chunks) return IndicatorError::invalid_period("Hurst period must be >= 2 * chunks");
        return HurstExponent(n, chunks);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        values_.clear();
        closes_.for_each([&](double x) { values_.push_back(x); });
        log_s_.clear();
        log_rs_.clear();
        const std::span<const double> all(values_);
        for (std::size_t k = 1; k <= chunks_; ++k) {
            const std::size_t s = all.size() / k;
            double sum_rs = 0.0;
            std::size_t counted = 0;
            for (std::size_t i = 0; i < k; ++i) {
                const auto [r, sd] = range_and_deviation(all.subspan(i * s, s));
                if (sd == 0.0 || r == 0.0) continue;
                sum_rs += r / sd;
                ++counted;
            }
            if (counted == 0) continue;
            log_s_.push_back(std::log(static_cast<double>(s)));
            log_rs_.push_back(std::log(sum_rs / static_cast<double>(counted)));
        }
        if (log_s_.size() < 2) return 0.5;
        return std::clamp(slope_of_points(), 0.0, 1.0);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    HurstExponent(std::uint64_t n, std::uint64_t chunks)
        : closes_(n), n_(n), chunks_(static_cast<std::size_t>(chunks)) {}

    struct RangeAndDeviation {
        double range;
        double deviation;
    };

    /// R, the largest less the smallest running sum of the deviations from the segment's mean
    /// (starting with the first deviation), and S = sqrt(sum deviation^2 / s).
    static RangeAndDeviation range_and_deviation(std::span<const double> segment) {
        const double mean = window_mean(segment);
        double partial = 0.0;
        double hi = -std::numeric_limits<double>::infinity();
        double lo = std::numeric_limits<double>::infinity();
        double squares = 0.0;
        for (double x : segment) {
            const double d = x - mean;
            partial += d;
            hi = std::max(hi, partial);
            lo = std::min(lo, partial);
            squares += d * d;
        }
        return {hi - lo, std::sqrt(squares / static_cast<double>(segment.size()))};
    }

    /// The least-squares slope of ln(R/S) against ln s, about the means of both.
    double slope_of_points() const {
        const double count = static_cast<double>(log_s_.size());
        double sum_x = 0.0;
        double sum_y = 0.0;
        for (std::size_t i = 0; i < log_s_.size(); ++i) {
            sum_x += log_s_[i];
            sum_y += log_rs_[i];
        }
        const double mean_x = sum_x / count;
        const double mean_y = sum_y / count;
        double sxy = 0.0;
        double sxx = 0.0;
        for (std::size_t i = 0; i < log_s_.size(); ++i) {
            const double dx = log_s_[i] - mean_x;
            sxy += dx * (log_rs_[i] - mean_y);
            sxx += dx * dx;
        }
        return sxy / sxx;
    }

    Window<double> closes_;
    // Reused at every update: they grow with the window (and the number of points), then stay.
    std::vector<double> values_;
    std::vector<double> log_s_;
    std::vector<double> log_rs_;
    std::uint64_t n_;
    std::size_t chunks_;
};

}  // namespace tolvane
