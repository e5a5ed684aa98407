// Bollinger bandwidth: the width of the Bollinger bands relative to their middle.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volatility/bollinger_core.hpp"

namespace tolvane {

/// The band width relative to the middle, (upper - lower) / middle; 0 when the middle is exactly 0.
class BollingerBandwidth {
  public:
    static Expected<BollingerBandwidth> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return BollingerBandwidth(n, k);
    }

    std::optional<double> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        if (b->middle == 0.0) return 0.0;
        return (b->upper - b->lower) / b->middle;
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    BollingerBandwidth(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

}  // namespace tolvane
