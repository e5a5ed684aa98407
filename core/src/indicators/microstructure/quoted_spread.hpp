// Quoted spread: the distance between the best ask and the best bid, in basis points of their mid.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (best ask - best bid) / mid * 10000, or 0 when a side is empty. Keeps no state.
class QuotedSpread {
  public:
    static Expected<QuotedSpread> make() { return QuotedSpread(); }

    std::optional<double> update(const OrderBook& book) {
        if (!quotes_both_sides(book)) return 0.0;
        const double bid = book.bids.front().price;
        const double ask = book.asks.front().price;
        return (ask - bid) / midpoint(bid, ask) * 10000.0;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
