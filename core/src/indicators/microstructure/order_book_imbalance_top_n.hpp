// Order-book imbalance over the first levels of each side.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// As `OrderBookImbalanceFull` over only the first min(levels, side length) levels of each side, so
/// a side shorter than `levels` contributes all it has. Keeps no state.
class OrderBookImbalanceTopN {
  public:
    static Expected<OrderBookImbalanceTopN> make(std::uint64_t levels) {
        if (auto err = check_window_length(levels)) return *err;
        return OrderBookImbalanceTopN(levels);
    }

    std::optional<double> update(const OrderBook& book) { return book_imbalance(book, levels_); }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit OrderBookImbalanceTopN(std::uint64_t levels) : levels_(levels) {}
    std::uint64_t levels_;
};

}  // namespace tolvane
