// Jarque-Bera statistic of the last n closes: how far their skewness and kurtosis are from normal.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/statistics/window_mean.hpp"

namespace tolvane {

/// Rescans the window: d = x - mean, m2 = sum d^2 / n, S = (sum d^3 / n) / m2^1.5 and
/// K = (sum d^4 / n) / m2^2 - 3; the value is (K^2 / 4 + S^2) (n / 6), or 0 when m2 is 0.
class JarqueBera {
  public:
    static Expected<JarqueBera> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 4, "Jarque-Bera needs period >= 4")) return *err;
        return JarqueBera(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        const double mean = window_mean(closes_);
        double s2 = 0.0;
        double s3 = 0.0;
        double s4 = 0.0;
        closes_.for_each([&](double x) {
            const double d = x - mean;
            const double d2 = d * d;
            s2 += d2;
            s3 += d2 * d;
            s4 += d2 * d2;
        });
        const double m2 = s2 / n_;
        if (m2 == 0.0) return 0.0;
        const double skew = (s3 / n_) / std::pow(m2, 1.5);
        const double kurt = (s4 / n_) / (m2 * m2) - 3.0;
        return (kurt * kurt * 0.25 + skew * skew) * (n_ / 6.0);
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit JarqueBera(std::uint64_t n) : closes_(Window<double>::reserved(n)), n_(static_cast<double>(n)) {}
    Window<double> closes_;
    double n_;
};

}  // namespace tolvane
