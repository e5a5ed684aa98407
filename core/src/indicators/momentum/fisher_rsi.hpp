// Fisher transform of Wilder's RSI.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "error.hpp"
#include "indicators/momentum/fisher_transform.hpp"

namespace tolvane {

/// The RSI of n scaled to [-1, 1] as (rsi - 50) / 50 and passed through the Fisher transform; the
/// first value comes at the (n + 1)-th close.
class FisherRsi {
  public:
    static Expected<FisherRsi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return FisherRsi(n);
    }

    std::optional<double> update(double x) {
        const auto rsi = rsi_.update(x);
        if (!rsi) return std::nullopt;
        return fisher_of((*rsi - 50.0) / 50.0);
    }

    std::uint64_t warmup_period() const { return rsi_.warmup_period(); }

  private:
    explicit FisherRsi(std::uint64_t n) : rsi_(n) {}
    RsiBlock rsi_;
};

}  // namespace tolvane
