// The slope of the close on the reference over a window of pairs of levels.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// cov(close, reference) / var(reference) over the last n pairs (population moments of the levels
/// themselves, not of returns), or 0 while the reference does not vary.
class Beta {
  public:
    static Expected<Beta> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "beta needs period >= 2")) return *err;
        return Beta(n);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        return moments_.statistics().slope();
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit Beta(std::uint64_t n) : moments_(n) {}
    PairedMoments moments_;
};

}  // namespace tolvane
