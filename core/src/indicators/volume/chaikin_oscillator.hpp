// Chaikin oscillator: a fast EMA less a slow EMA of the accumulation/distribution line.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ema_spread.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volume/adl.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The `Adl` total feeds an EMA of fast and one of slow; the value is their difference once both
/// are ready. A non-finite total gives no value and is kept out of the averages.
class ChaikinOscillator {
  public:
    static Expected<ChaikinOscillator> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, "Chaikin Oscillator needs fast < slow")) return *err;
        return ChaikinOscillator(fast, slow);
    }

    std::optional<double> update(const Bar& bar) {
        const double total = *adl_.update(bar);
        if (!std::isfinite(total)) return std::nullopt;
        if (!averages_.update(total)) return std::nullopt;
        return averages_.difference();
    }

    std::uint64_t warmup_period() const { return averages_.slow_length(); }

  private:
    ChaikinOscillator(std::uint64_t fast, std::uint64_t slow) : averages_(fast, slow) {}

    Adl adl_;
    EmaSpread averages_;
};

}  // namespace tolvane
