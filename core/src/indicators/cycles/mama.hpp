// MESA adaptive moving average (Ehlers): `mama` and its following average `fama`.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/cycles/mama_core.hpp"

namespace tolvane {

// Wraps MamaCore: make rejects limits that MamaCore::check refuses, and update hands each finite
// close to the core, reporting mama then fama in the order of outputs.
class Mama {
  public:
    static constexpr std::array<const char*, 2> outputs = {"mama", "fama"};

    static Expected<Mama> make(double fast_limit, double slow_limit) {
        if (auto err = MamaCore::check(fast_limit, slow_limit)) return *err;
        return Mama(fast_limit, slow_limit);
    }

    std::optional<std::array<double, 2>> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        // Before the 33rd accepted close next returns false, so nothing is reported though the
        // core keeps advancing.
        if (!core_.next(x)) return std::nullopt;
        return std::array<double, 2>{core_.mama, core_.fama};
    }

    std::uint64_t warmup_period() const { return 33; }

  private:
    Mama(double fast_limit, double slow_limit) : core_(fast_limit, slow_limit) {}
    MamaCore core_;
};

}  // namespace tolvane
