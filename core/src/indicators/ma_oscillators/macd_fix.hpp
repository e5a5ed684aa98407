// MACD at the classic lengths 12 and 26 with a chosen signal length.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "indicators/ma_oscillators/macd_indicator.hpp"

namespace tolvane {

/// `MacdIndicator`(12, 26, signal).
class MacdFix {
  public:
    static constexpr std::array<const char*, 3> outputs = MacdIndicator::outputs;

    static Expected<MacdFix> make(std::uint64_t signal) {
        if (auto err = MacdIndicator::check(12, 26, signal)) return *err;
        return MacdFix(signal);
    }

    std::optional<std::array<double, 3>> update(double close) { return macd_.update(close); }

    std::uint64_t warmup_period() const { return macd_.warmup_period(); }

  private:
    explicit MacdFix(std::uint64_t signal) : macd_(12, 26, signal) {}
    MacdIndicator macd_;
};

}  // namespace tolvane
