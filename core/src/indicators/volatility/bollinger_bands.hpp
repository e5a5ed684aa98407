// Bollinger bands: the mean of the last n closes plus and minus k population standard deviations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/volatility/bollinger_core.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower` and `stddev` of the last n closes; the primary value is `upper`.
class BollingerBands {
  public:
    static constexpr std::array<const char*, 4> outputs{"upper", "middle", "lower", "stddev"};

    static Expected<BollingerBands> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return BollingerBands(n, k);
    }

    std::optional<std::array<double, 4>> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        return std::array<double, 4>{b->upper, b->middle, b->lower, b->stddev};
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    BollingerBands(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

}  // namespace tolvane
