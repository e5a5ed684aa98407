// Order-book imbalance at the best level.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (b - a) / (b + a) of the best bid size b and best ask size a; 0 when a side is empty or the sizes
/// sum to 0 or less. Keeps no state.
class OrderBookImbalanceTop1 {
  public:
    static Expected<OrderBookImbalanceTop1> make() { return OrderBookImbalanceTop1(); }

    std::optional<double> update(const OrderBook& book) {
        if (!quotes_both_sides(book)) return 0.0;
        return depth_imbalance(book.bids.front().size, book.asks.front().size);
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
