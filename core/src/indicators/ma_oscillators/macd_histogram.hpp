// The MACD histogram alone.
#pragma once

#include <cstdint>
#include <optional>

#include "indicators/ma_oscillators/macd_indicator.hpp"

namespace tolvane {

/// `MacdIndicator`'s rules and algorithm; the single output is macd - signal.
class MacdHistogram {
  public:
    static Expected<MacdHistogram> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        // Uses MacdIndicator's own checks, so a call like fast 12, slow 12 fails here exactly as
        // it would there.
        if (auto err = MacdIndicator::check(fast, slow, signal)) return *err;
        return MacdHistogram(fast, slow, signal);
    }

    std::optional<double> update(double close) {
        const auto m = macd_.update(close);
        if (!m) return std::nullopt;
        // Index 2 of MacdIndicator's output is macd - signal, the histogram; until the signal Ema
        // is seeded, the nullopt above passes through.
        return (*m)[2];
    }

    std::uint64_t warmup_period() const { return macd_.warmup_period(); }

  private:
    MacdHistogram(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) : macd_(fast, slow, signal) {}
    MacdIndicator macd_;
};

}  // namespace tolvane
