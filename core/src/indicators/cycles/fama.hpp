// Following adaptive average (Ehlers): the `fama` output of the MESA adaptive moving average alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/cycles/mama_core.hpp"

namespace tolvane {

class Fama {
  public:
    static Expected<Fama> make(double fast_limit, double slow_limit) {
        if (auto err = MamaCore::check(fast_limit, slow_limit)) return *err;
        return Fama(fast_limit, slow_limit);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        if (!core_.next(x)) return std::nullopt;
        return core_.fama;
    }

    std::uint64_t warmup_period() const { return 33; }

  private:
    Fama(double fast_limit, double slow_limit) : core_(fast_limit, slow_limit) {}
    MamaCore core_;
};

}  // namespace tolvane
