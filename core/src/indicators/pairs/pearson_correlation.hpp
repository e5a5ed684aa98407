// The correlation of the close with the reference over a window of pairs of levels.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// The population correlation of the last n closes with the last n references, clamped to
/// [-1, 1], or 0 while either series does not vary.
class PearsonCorrelation {
  public:
    static Expected<PearsonCorrelation> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "pearson correlation needs period >= 2")) return *err;
        return PearsonCorrelation(n);
    }

    std::optional<double> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        return moments_.statistics().correlation();
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    explicit PearsonCorrelation(std::uint64_t n) : moments_(n) {}
    PairedMoments moments_;
};

}  // namespace tolvane
