// M² (Modigliani) measure of the last n returns: the Sharpe ratio rescaled to a benchmark's standard
// deviation and shifted back by the risk-free rate, so that it reads as a return.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

class M2Measure {
  public:
    static Expected<M2Measure> make(std::uint64_t n, double risk_free, double benchmark_stddev) {
        if (auto err = check_period_at_least(n, 2, "m2 measure needs period >= 2")) return *err;
        if (!std::isfinite(risk_free) || !std::isfinite(benchmark_stddev) || !(benchmark_stddev >= 0.0)) {
            return IndicatorError::invalid_parameter(
                "risk_free must be finite and benchmark_stddev finite and non-negative");
        }
        return M2Measure(n, risk_free, benchmark_stddev);
    }

    std::optional<double> update(double x) {
        moments_.push(x);
        if (!moments_.full()) return std::nullopt;
        const double v = moments_.sample_variance();
        if (v == 0.0) return 0.0;
        return ((moments_.mean() - risk_free_) / std::sqrt(v)) * benchmark_stddev_ + risk_free_;
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    M2Measure(std::uint64_t n, double risk_free, double benchmark_stddev)
        : moments_(n), risk_free_(risk_free), benchmark_stddev_(benchmark_stddev) {}
    RollingMoments moments_;
    double risk_free_;
    double benchmark_stddev_;
};

}  // namespace tolvane
