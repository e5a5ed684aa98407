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
    struct Pair {
        double fast;
        double slow;
    };

    EmaSpread(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    std::optional<Pair> update(double x) {
        const auto f = fast_.update(x);
        const auto s = slow_.update(x);
        if (!f || !s) return std::nullopt;
        return Pair{*f, *s};
    }

    std::uint64_t slow_length() const { return slow_.warmup_period(); }

  private:
    Ema fast_;
    Ema slow_;
};

}  // namespace tolvane
