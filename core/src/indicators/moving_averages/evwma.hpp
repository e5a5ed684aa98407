// Elastic volume-weighted moving average: a recursive average of the close weighted by volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Elastic volume-weighted moving average: each bar moves the average towards its close by the
/// bar's share of the volume of the last n bars, value = (close * volume + (V - volume) * prev) / V.
/// With no volume in the window the previous value stands (the close, before there is one). The
/// running volume sum is recomputed exactly from the window every n updates, like the other window
/// sums, so a volume that swamped it cannot leave its rounding error behind for good.
class Evwma {
  public:
    static Expected<Evwma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Evwma(n);
    }

    std::optional<double> update(const Bar& bar) {
        volumes_.push(bar.volume);
        if (!volumes_.full()) return std::nullopt;
        const double v = volumes_.sum();
        if (v > 0.0) {
            const double prev = has_value_ ? value_ : bar.close;
            value_ = (bar.close * bar.volume + (v - bar.volume) * prev) / v;
        } else if (!has_value_) {
            value_ = bar.close;
        }
        has_value_ = true;
        return value_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Evwma(std::uint64_t n) : volumes_(n, n, true), n_(n) {}
    // Only the volumes of the window are ever read again (to leave the running sum); the closes
    // enter the value as they arrive.
    WindowSum volumes_;  // recomputed exactly from the window every n updates
    std::uint64_t n_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
