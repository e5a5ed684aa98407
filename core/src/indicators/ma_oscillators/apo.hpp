// Absolute price oscillator: the fast exponential average of the close minus the slow one.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/parameter_checks.hpp"

namespace tolvane {

/// ema_fast - ema_slow, from the close at which the slow average is seeded.
class Apo {
  public:
    static Expected<Apo> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, "APO fast period must be strictly less than slow"))
            return *err;
        return Apo(fast, slow);
    }

    std::optional<double> update(double close) {
        if (!spread_.update(close)) return std::nullopt;
        return spread_.difference();
    }

    std::uint64_t warmup_period() const { return spread_.slow_length(); }

  private:
    Apo(std::uint64_t fast, std::uint64_t slow) : spread_(fast, slow) {}
    EmaSpread spread_;
};

}  // namespace tolvane
