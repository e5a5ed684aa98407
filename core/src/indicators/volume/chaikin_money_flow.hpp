// Chaikin money flow: the money-flow volume of the last n bars over their volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Σmfv / Σvolume over the last n bars, or 0 when that volume is exactly 0. Both sums are purely
/// incremental (never rebuilt).
class ChaikinMoneyFlow {
  public:
    static Expected<ChaikinMoneyFlow> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return ChaikinMoneyFlow(n);
    }

    explicit ChaikinMoneyFlow(std::uint64_t n)
        : flow_(WindowSum::incremental(n)), volume_(WindowSum::incremental(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        flow_.push(money_flow_multiplier(bar) * bar.volume);
        volume_.push(bar.volume);
        if (!volume_.full()) return std::nullopt;
        if (volume_.sum() == 0.0) return 0.0;
        return flow_.sum() / volume_.sum();
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    WindowSum flow_;
    WindowSum volume_;
    std::uint64_t n_;
};

}  // namespace tolvane
