// Order-book imbalance over every level of both sides.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (B - A) / (B + A) of the summed bid sizes B and ask sizes A (an empty side sums to 0); 0 when
/// B + A is 0 or less. Keeps no state.
class OrderBookImbalanceFull {
  public:
    static Expected<OrderBookImbalanceFull> make() { return OrderBookImbalanceFull(); }

    std::optional<double> update(const OrderBook& book) {
        return book_imbalance(book, std::numeric_limits<std::uint64_t>::max());
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
