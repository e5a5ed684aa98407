// Wilder's relative strength index of the close.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "error.hpp"

namespace tolvane {

/// avg_gain * 100 / (avg_gain + avg_loss) of the close-to-close changes, the averages seeded with
/// the mean of the first n changes and then smoothed by Wilder's step; 50 while the close has not
/// moved. The first value comes at the (n + 1)-th close.
class Rsi {
  public:
    static Expected<Rsi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Rsi(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Rsi(std::uint64_t n) : rsi_(n) {}

    std::optional<double> update(double x) { return rsi_.update(x); }

    std::uint64_t warmup_period() const { return rsi_.warmup_period(); }

  private:
    RsiBlock rsi_;
};

}  // namespace tolvane
