// The change of open interest from the previous reading.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/series_change.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first reading only becomes the previous one; each later one answers open_interest - previous.
class OpenInterestDelta {
  public:
    static Expected<OpenInterestDelta> make() { return OpenInterestDelta(); }

    std::optional<double> update(const DerivativesTick& t) { return change_.next(t.open_interest); }

    std::uint64_t warmup_period() const { return 2; }

  private:
    SeriesChange change_;
};

}  // namespace tolvane
