// Effective spread: twice the signed distance of the step's last print from the mid, in basis points.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// 2 (price - mid) * sign / mid * 10000 for the last trade of the step, with the reference mid (the
/// book's, else the close); nothing when that mid is unusable or a print of the step has a price that
/// is not finite. Keeps no state.
class EffectiveSpread {
  public:
    static Expected<EffectiveSpread> make() { return EffectiveSpread(); }

    std::optional<double> update(std::span<const Trade> trades, const OrderBook* book, double close) {
        if (!prices_finite(trades)) return std::nullopt;
        const std::optional<double> mid = reference_mid(book, close);
        if (!mid) return std::nullopt;
        const Trade& t = trades.back();
        return 2.0 * (t.price - *mid) * trade_sign(t) / *mid * 10000.0;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
