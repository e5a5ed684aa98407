// Decycler oscillator (Ehlers): the difference of a fast and a slow decycler.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// value = (close - hp_fast) - (close - hp_slow) at every close. Only the slow length is bounded:
/// the fast one is below it, and neither sizes any storage.
class DecyclerOscillator {
  public:
    static Expected<DecyclerOscillator> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_both_non_zero(fast, slow)) return *err;
        if (fast >= slow)
            return IndicatorError::invalid_period("fast period must be strictly less than slow period");
        if (auto err = check_bounded(slow)) return *err;
        return DecyclerOscillator(fast, slow);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double fast = x - fast_.next(x);
        const double slow = x - slow_.next(x);
        return fast - slow;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    DecyclerOscillator(std::uint64_t fast, std::uint64_t slow)
        : fast_(static_cast<double>(fast)), slow_(static_cast<double>(slow)) {}
    TwoPoleHighpass fast_;
    TwoPoleHighpass slow_;
};

}  // namespace tolvane
