// Sample entropy of the last n closes: how rarely templates that match for m values still match
// for m + 1.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/statistics/window_mean.hpp"

namespace tolvane {

/// Tolerance r = sqrt(population variance of the window) * r_factor (0 when the variance is 0).
/// Over the pairs of template starts k < l < n - m, B counts those whose m values all match within
/// r and A those that also match on the next value. The value is -ln(A / B) when A > 0, ln(B) when
/// only B > 0, 0 when B is 0. O(n^2 m) per update.
class SampleEntropy {
  public:
    /// The period has no upper bound: the window grows as it fills.
    static Expected<SampleEntropy> make(std::uint64_t n, std::uint64_t m, double r_factor) {
        if (auto err = check_both_non_zero(n, m)) return *err;
        if (n < saturating_add(m, 2))
            return IndicatorError::invalid_period("sample entropy needs period >= m + 2");
        if (!(std::isfinite(r_factor) && r_factor > 0.0))
            return IndicatorError::invalid_parameter("sample entropy r_factor must be finite and positive");
        return SampleEntropy(n, m, r_factor);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        values_.clear();
        closes_.for_each([&](double x) { values_.push_back(x); });
        const double mean = window_mean(values_);
        double squares = 0.0;
        for (double x : values_) squares += (x - mean) * (x - mean);
        const double variance = squares / static_cast<double>(values_.size());
        if (variance == 0.0) return 0.0;
        const double r = std::sqrt(variance) * r_factor_;
        const std::size_t starts = values_.size() - m_;
        std::uint64_t b = 0;
        std::uint64_t a = 0;
        for (std::size_t k = 0; k < starts; ++k) {
            for (std::size_t l = k + 1; l < starts; ++l) {
                if (!templates_match(k, l, r)) continue;
                ++b;
                if (std::fabs(values_[k + m_] - values_[l + m_]) <= r) ++a;
            }
        }
        if (a > 0) return -std::log(static_cast<double>(a) / static_cast<double>(b));
        if (b > 0) return std::log(static_cast<double>(b));
        return 0.0;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    SampleEntropy(std::uint64_t n, std::uint64_t m, double r_factor)
        : closes_(n), n_(n), m_(static_cast<std::size_t>(m)), r_factor_(r_factor) {}

    /// Every |x_(k+t) - x_(l+t)| <= r for t = 0 ... m - 1.
    bool templates_match(std::size_t k, std::size_t l, double r) const {
        for (std::size_t t = 0; t < m_; ++t)
            if (!(std::fabs(values_[k + t] - values_[l + t]) <= r)) return false;
        return true;
    }

    Window<double> closes_;
    std::vector<double> values_;  // reused: grows with the window, then stays
    std::uint64_t n_;
    std::size_t m_;
    double r_factor_;
};

}  // namespace tolvane
