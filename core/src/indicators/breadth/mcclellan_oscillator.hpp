// McClellan oscillator: the fast minus the slow average of the ratio-adjusted net advances.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/mcclellan.hpp"
#include "inputs.hpp"

namespace tolvane {

/// fast - slow on every panel (0 on the first, where both averages are its r).
class McClellanOscillator {
  public:
    static Expected<McClellanOscillator> make() { return McClellanOscillator(); }

    std::optional<double> update(const CrossSection& panel) { return averages_.next(panel); }

    std::uint64_t warmup_period() const { return 1; }

  private:
    McClellanAverages averages_;
};

}  // namespace tolvane
