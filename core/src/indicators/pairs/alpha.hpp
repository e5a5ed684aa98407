// Jensen's alpha of the close's level against the reference's over a window of pairs.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// mean(x) - (beta (mean(y) - r) + r) over the last n pairs, beta being the slope of the close on
/// the reference; mean(x) - r while the reference does not vary.
class Alpha {
  public:
    static Expected<Alpha> make(std::uint64_t n, double risk_free) {
        if (auto err = check_period_at_least(n, 2, "alpha needs period >= 2")) return *err;
        return Alpha(n, risk_free);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        const PairStatistics s = moments_.statistics();
        if (s.var_b == 0.0) return s.mean_a - risk_free_;
        return s.mean_a - (s.slope() * (s.mean_b - risk_free_) + risk_free_);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    Alpha(std::uint64_t n, double risk_free) : moments_(n), risk_free_(risk_free) {}
    PairedMoments moments_;
    double risk_free_;
};

}  // namespace tolvane
