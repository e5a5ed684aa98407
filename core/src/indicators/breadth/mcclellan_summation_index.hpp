// McClellan summation index: the running total of the McClellan oscillator.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/breadth/mcclellan.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A total starting at 0 that adds fast - slow on every panel.
class McClellanSummationIndex {
  public:
    static Expected<McClellanSummationIndex> make() { return McClellanSummationIndex(); }

    std::optional<double> update(const CrossSection& panel) {
        total_ += averages_.next(panel);
        return total_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    McClellanAverages averages_;
    double total_ = 0.0;
};

}  // namespace tolvane
