// Stochastic of the commodity channel index.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/momentum/cci.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The `Cci`(n) placed in the range of its last n values: (cci - lowest) / (highest - lowest) * 100,
/// or 50 when they are equal. The first value comes at bar 2n - 1.
class StochasticCci {
  public:
    static Expected<StochasticCci> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return StochasticCci(n);
    }

    std::optional<double> update(const Bar& bar) {
        const auto cci = cci_.update(bar);
        if (!cci) return std::nullopt;
        values_.push(*cci);
        if (!values_.full()) return std::nullopt;
        const double hi = window_max(values_);
        const double lo = window_min(values_);
        if (hi == lo) return 50.0;
        return (*cci - lo) / (hi - lo) * 100.0;
    }

    std::uint64_t warmup_period() const { return 2 * values_.capacity() - 1; }

  private:
    explicit StochasticCci(std::uint64_t n) : cci_(n), values_(Window<double>::reserved(n)) {}
    Cci cci_;
    Window<double> values_;
};

}  // namespace tolvane
