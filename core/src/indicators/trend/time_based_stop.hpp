// Time-based stop: the share of a holding period that has elapsed, in accepted bars.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// min(bars / period, 1) from the first bar, counting accepted bars. The period has no checks; a
/// period of 0 (which the registry reads from a tiny positive parameter) gives bars / 0 = infinity,
/// held at 1.
class TimeBasedStop {
  public:
    static Expected<TimeBasedStop> make(std::uint64_t period) { return TimeBasedStop(period); }

    std::optional<double> update(const Bar&) {
        ++bars_;
        return std::min(static_cast<double>(bars_) / period_, 1.0);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit TimeBasedStop(std::uint64_t period) : period_(static_cast<double>(period)) {}
    double period_;
    std::uint64_t bars_ = 0;
};

}  // namespace tolvane
