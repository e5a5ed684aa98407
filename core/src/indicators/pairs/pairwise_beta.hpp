// The slope of the close's log return on the reference's log return over a window.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/pairs/previous_pair.hpp"

namespace tolvane {

/// cov / var(reference returns) of the last n pairs of log returns (ln(x / x_prev), ln(y / y_prev)),
/// or 0 while the reference's return does not vary. Both values must be above zero: a pair with a
/// zero or negative value is refused whole. The first pair is only stored.
class PairwiseBeta {
  public:
    static Expected<PairwiseBeta> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "pairwise beta needs period >= 2")) return *err;
        return PairwiseBeta(n);
    }

    std::optional<double> update(double x, double y) {
        if (!(x > 0.0 && y > 0.0)) return std::nullopt;
        const auto prev = prev_.exchange(x, y);
        if (!prev) return std::nullopt;
        moments_.push(std::log(x / prev->a), std::log(y / prev->b));
        if (!moments_.full()) return std::nullopt;
        return moments_.statistics().slope();
    }

    std::uint64_t warmup_period() const { return moments_.length() + 1; }

  private:
    explicit PairwiseBeta(std::uint64_t n) : moments_(n) {}
    PreviousPair prev_;
    PairedMoments moments_;
};

}  // namespace tolvane
