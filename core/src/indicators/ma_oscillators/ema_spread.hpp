// The two exponential averages of the close that the price oscillators and MACD subtract.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/ma_oscillators/length_checks.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// `Ema`(fast) and `Ema`(slow) of the same input, both advanced on every input; once both are seeded
/// the pair answers both averages.
class EmaSpread {
  public:
    EmaSpread(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    /// Advances both averages; true once both are seeded. The averages are then read with `fast()`
    /// and `slow()` (kept out of an optional pair, which costs a round trip through memory).
    bool update(double x) {
        const bool f = fast_.update(x).has_value();
        const bool s = slow_.update(x).has_value();
        return f && s;
    }

    double fast() const { return fast_.value(); }
    double slow() const { return slow_.value(); }
    std::uint64_t slow_length() const { return slow_.warmup_period(); }

  private:
    Ema fast_;
    Ema slow_;
};

}  // namespace tolvane
