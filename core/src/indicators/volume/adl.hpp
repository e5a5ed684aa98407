// Accumulation/distribution line: the running total of the money-flow volume.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// total += money_flow_multiplier * volume on every bar, the first included; a bar without range
/// adds 0 and still publishes the total.
class Adl {
  public:
    static Expected<Adl> make() { return Adl{}; }

    std::optional<double> update(const Bar& bar) {
        total_ = total_ + money_flow_multiplier(bar) * bar.volume;
        return total_;
    }

    std::uint64_t warmup_period() const { return 1; }

    /// The total after the last update, for owners that smooth the line.
    double total() const { return total_; }

  private:
    double total_ = 0.0;
};

}  // namespace tolvane
