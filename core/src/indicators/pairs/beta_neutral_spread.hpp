// The close less its least-squares fit on the reference over a window of pairs.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// x - (y beta + alpha) for the current pair, with beta the slope of the close on the reference
/// over the last n pairs and alpha = mean(x) - beta mean(y); with a constant reference, x - mean(x).
class BetaNeutralSpread {
  public:
    static Expected<BetaNeutralSpread> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "beta-neutral spread needs period >= 2")) return *err;
        return BetaNeutralSpread(n);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        const PairStatistics s = moments_.statistics();
        const double beta = s.slope();
        const double alpha = s.mean_a - beta * s.mean_b;
        return x - (y * beta + alpha);
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit BetaNeutralSpread(std::uint64_t n) : moments_(n) {}
    PairedMoments moments_;
};

}  // namespace tolvane
