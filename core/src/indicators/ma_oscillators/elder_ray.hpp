// Elder's bull and bear power: the bar's high and low against an exponential average of the close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "indicators/moving_averages/ema.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Once `Ema`(n) of the close is seeded: bull_power = high - ema, bear_power = low - ema.
class ElderRay {
  public:
    static constexpr std::array<const char*, 2> outputs = {"bull_power", "bear_power"};

    static Expected<ElderRay> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return ElderRay(n);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const auto ema = ema_.update(bar.close);
        if (!ema) return std::nullopt;
        return std::array<double, 2>{bar.high - *ema, bar.low - *ema};
    }

    std::uint64_t warmup_period() const { return ema_.warmup_period(); }

  private:
    explicit ElderRay(std::uint64_t n) : ema_(n) {}
    Ema ema_;
};

}  // namespace tolvane
