// Chaikin volatility: the percentage change of an Ema of the bar range over a number of its values.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The percentage change of the Ema of the bar range over roc_period values of that Ema:
/// (e - e_old) / e_old * 100, or 0 when e_old is exactly 0.
class ChaikinVolatility {
  public:
    static Expected<ChaikinVolatility> make(std::uint64_t ema_period, std::uint64_t roc_period) {
        if (auto err = check_window_length(ema_period)) return *err;
        if (auto err = check_window_length(roc_period)) return *err;
        return ChaikinVolatility(ema_period, roc_period);
    }

    std::optional<double> update(const Bar& bar) {
        auto e = ema_.update(bar.high - bar.low);
        if (!e) return std::nullopt;
        averages_.push(*e);
        if (!averages_.full()) return std::nullopt;
        const double old = averages_.oldest();
        if (old == 0.0) return 0.0;
        return (*e - old) / old * 100.0;
    }

    std::uint64_t warmup_period() const { return ema_.length() + averages_.capacity() - 1; }

  private:
    ChaikinVolatility(std::uint64_t ema_period, std::uint64_t roc_period)
        : ema_(ema_period), averages_(Window<double>::reserved(roc_period + 1)) {}
    EmaAverage ema_;
    Window<double> averages_;
};

}  // namespace tolvane
