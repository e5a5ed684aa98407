// Qstick (Chande): the average candle body.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The `Sma`(n) of close - open.
class Qstick {
  public:
    static Expected<Qstick> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Qstick(n);
    }

    std::optional<double> update(const Bar& bar) { return bodies_.update(bar.close - bar.open); }

    std::uint64_t warmup_period() const { return bodies_.warmup_period(); }

  private:
    explicit Qstick(std::uint64_t n) : bodies_(n) {}
    Sma bodies_;
};

}  // namespace tolvane
