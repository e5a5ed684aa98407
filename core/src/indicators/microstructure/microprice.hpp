// Microprice: the best prices weighted by the size quoted on the opposite side.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (bid size * ask price + ask size * bid price) / (bid size + ask size) on the best levels; the
/// plain mid when the two sizes sum to 0 or less, and 0 when a side is empty. Keeps no state.
class Microprice {
  public:
    static Expected<Microprice> make() { return Microprice(); }

    std::optional<double> update(const OrderBook& book) {
        if (!quotes_both_sides(book)) return 0.0;
        const BookLevel& bid = book.bids.front();
        const BookLevel& ask = book.asks.front();
        const double total = bid.size + ask.size;
        if (total <= 0.0) return midpoint(bid.price, ask.price);
        return (bid.size * ask.price + ask.size * bid.price) / total;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
