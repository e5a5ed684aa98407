// The funding rate of the perpetual contract, as it arrives.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

class FundingRate {
  public:
    static Expected<FundingRate> make() { return FundingRate(); }

    std::optional<double> update(const DerivativesTick& t) { return t.funding_rate; }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
