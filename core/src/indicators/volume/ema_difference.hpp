// A fast EMA less a slow EMA of one series: the last step of the Chaikin and Klinger oscillators.
#pragma once

#include <cstdint>
#include <optional>

#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// Feeds `x` (finite) to both averages; fast - slow once both are seeded.
class EmaDifference {
  public:
    EmaDifference(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    std::optional<double> update(double x) {
        const std::optional<double> fast = fast_.update(x);
        const std::optional<double> slow = slow_.update(x);
        if (!fast || !slow) return std::nullopt;
        return *fast - *slow;
    }

    std::uint64_t slow_length() const { return slow_.warmup_period(); }

  private:
    Ema fast_;
    Ema slow_;
};

}  // namespace tolvane
