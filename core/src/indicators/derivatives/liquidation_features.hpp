// The step's liquidations: long, short, their difference and total, and the imbalance net / total.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

class LiquidationFeatures {
  public:
    static constexpr std::array<const char*, 5> outputs = {"long", "short", "net", "total", "imbalance"};

    static Expected<LiquidationFeatures> make() { return LiquidationFeatures(); }

    std::optional<std::array<double, 5>> update(const DerivativesTick& t) {
        const double l = t.long_liquidations;
        const double s = t.short_liquidations;
        const double net = l - s;
        const double total = l + s;
        return std::array<double, 5>{l, s, net, total, total == 0.0 ? 0.0 : net / total};
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
