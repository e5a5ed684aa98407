// Derivative oscillator: a double-smoothed RSI minus its simple average.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rsi.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// Wilder's RSI(rsi_period) of the close feeds `Ema`(ema1), then `Ema`(ema2) (ds); ds feeds
/// `Sma`(sma); once that produces, ds - sma_of_ds.
class DerivativeOscillator {
  public:
    // Every length is checked for zero first, then all against the upper bound, in argument order,
    // before any stage is built.
    static Expected<DerivativeOscillator> make(std::uint64_t rsi_period, std::uint64_t ema1,
                                               std::uint64_t ema2, std::uint64_t sma) {
        if (auto err = check_lengths({rsi_period, ema1, ema2, sma})) return *err;
        return DerivativeOscillator(rsi_period, ema1, ema2, sma);
    }

    // Each stage feeds the next only once it has produced, so a stage still warming up leaves the
    // later ones untouched on that close.
    std::optional<double> update(double close) {
        const auto rsi = rsi_.update(close);
        if (!rsi) return std::nullopt;
        const auto first = ema1_.update(*rsi);
        if (!first) return std::nullopt;
        const auto ds = ema2_.update(*first);
        if (!ds) return std::nullopt;
        const auto average = sma_.update(*ds);
        if (!average) return std::nullopt;
        return *ds - *average;
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    // With lengths 14, 5, 3 and 9, warmup_ is 14 + 5 + 3 + 9 - 2 = 29, fixed at construction
    // rather than asked of the stages.
    DerivativeOscillator(std::uint64_t rsi_period, std::uint64_t ema1, std::uint64_t ema2, std::uint64_t sma)
        : rsi_(rsi_period),
          ema1_(ema1),
          ema2_(ema2),
          sma_(sma),
          warmup_(rsi_period + ema1 + ema2 + sma - 2) {}
    RsiBlock rsi_;
    Ema ema1_;
    Ema ema2_;
    Sma sma_;
    std::uint64_t warmup_;
};

}  // namespace tolvane
