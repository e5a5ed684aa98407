// The close's mean excess over the risk-free level per unit of beta on the reference.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// (mean(x) - r) / beta over the last n pairs, beta being the slope of the close on the reference;
/// 0 while the reference does not vary or when beta is exactly 0.
class TreynorRatio {
  public:
    static Expected<TreynorRatio> make(std::uint64_t n, double risk_free) {
        if (auto err = check_period_at_least(n, 2, "treynor ratio needs period >= 2")) return *err;
        return TreynorRatio(n, risk_free);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        const PairStatistics s = moments_.statistics();
        const double beta = s.slope();
        if (s.var_b == 0.0 || beta == 0.0) return 0.0;
        return (s.mean_a - risk_free_) / beta;
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    TreynorRatio(std::uint64_t n, double risk_free) : moments_(n), risk_free_(risk_free) {}
    PairedMoments moments_;
    double risk_free_;
};

}  // namespace tolvane
