// Intraday momentum index (Chande): the RSI of the candle bodies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "blocks/rsi.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over the last n bars, the summed rising bodies (close - open above 0) against the summed falling
/// ones: up * 100 / (up + down), or 50 when no body has any length. The sums are running sums that
/// are never recomputed.
class IntradayMomentumIndex {
  public:
    static Expected<IntradayMomentumIndex> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return IntradayMomentumIndex(n);
    }

    std::optional<double> update(const Bar& bar) {
        const double body = bar.close - bar.open;
        bodies_.push(std::max(body, 0.0), std::max(-body, 0.0));
        if (!bodies_.full()) return std::nullopt;
        // A window of bars without a body is the "nothing moved" 50, whatever residue the running
        // sums hold of the bodies they evicted.
        if (bodies_.all_zero()) return 50.0;
        return relative_strength(bodies_.up(), bodies_.down());
    }

    std::uint64_t warmup_period() const { return bodies_.length(); }

  private:
    explicit IntradayMomentumIndex(std::uint64_t n) : bodies_(n) {}
    UpDownSums bodies_;
};

}  // namespace tolvane
