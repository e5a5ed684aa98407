// Percentage price oscillator: the spread of the two exponential averages in percent of the slow one.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/parameter_checks.hpp"

namespace tolvane {

/// (ema_fast - ema_slow) * 100 / ema_slow, or 0 when ema_slow is exactly 0 (rather than an infinity).
class Ppo {
  public:
    static constexpr const char* kOrderText = "PPO fast period must be < slow period";

    static Expected<Ppo> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, kOrderText)) return *err;
        return Ppo(fast, slow);
    }

    /// For owners that have already checked the lengths.
    Ppo(std::uint64_t fast, std::uint64_t slow) : spread_(fast, slow) {}

    std::optional<double> update(double close) {
        if (!spread_.update(close)) return std::nullopt;
        const double slow = spread_.slow();
        if (slow == 0.0) return 0.0;
        return (spread_.fast() - slow) * 100.0 / slow;
    }

    std::uint64_t warmup_period() const { return spread_.slow_length(); }

  private:
    EmaSpread spread_;
};

}  // namespace tolvane
