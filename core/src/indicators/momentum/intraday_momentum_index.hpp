// Intraday momentum index (Chande): the RSI of the candle bodies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "blocks/rsi.hpp"
#include "blocks/zero_streak.hpp"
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
        flat_.push(body == 0.0);
        if (!bodies_.full()) return std::nullopt;
        // The running sums may keep a rounding residue once the last bodies have left; a window of
        // bars without a body is the "nothing moved" 50 by counting them.
        if (flat_.zeros_cover(bodies_.length())) return 50.0;
        return relative_strength(bodies_.up(), bodies_.down());
    }

    std::uint64_t warmup_period() const { return bodies_.length(); }

  private:
    explicit IntradayMomentumIndex(std::uint64_t n) : bodies_(n) {}
    UpDownSums bodies_;
    ZeroStreak flat_;
};

}  // namespace tolvane
