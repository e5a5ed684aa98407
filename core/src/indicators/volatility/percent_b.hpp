// Percent B: where the close lies between the Bollinger bands.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volatility/bollinger_core.hpp"

namespace tolvane {

/// Where the close lies between the bands, (close - lower) / (upper - lower); 0.5 when they coincide.
class PercentB {
  public:
    static Expected<PercentB> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return PercentB(n, k);
    }

    std::optional<double> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        if (b->upper == b->lower) return 0.5;
        return (close - b->lower) / (b->upper - b->lower);
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    PercentB(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

}  // namespace tolvane
