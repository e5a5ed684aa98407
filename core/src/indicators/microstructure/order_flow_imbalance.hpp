// Order-flow imbalance: the net pressure of the changes at the best levels, summed over a window of
// steps.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each step with both sides quoted is compared with the previous such step: the bid contributes its
/// new size when its price did not fall and minus the old size when it did not rise, the ask the
/// mirror, and the step's e (bid part minus ask part) enters a window of `period` whose sum is the
/// value. The first such step only stores the best levels; a step with a side empty gives nothing and
/// changes nothing.
class OrderFlowImbalance {
  public:
    static Expected<OrderFlowImbalance> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return OrderFlowImbalance(period);
    }

    std::optional<double> update(const OrderBook& book) {
        if (!quotes_both_sides(book)) return std::nullopt;
        const BookLevel bid = book.bids.front();
        const BookLevel ask = book.asks.front();
        const bool first = !has_previous_;
        const BookLevel old_bid = bid_;
        const BookLevel old_ask = ask_;
        bid_ = bid;
        ask_ = ask;
        has_previous_ = true;
        if (first) return std::nullopt;
        // The indicator terms [.] pick a size or 0 (a product with 0 would turn an infinite size into
        // NaN); the bracketing is the one of the definition.
        const double bid_part =
            (old_bid.price <= bid.price ? bid.size : 0.0) - (old_bid.price >= bid.price ? old_bid.size : 0.0);
        const double ask_part =
            (old_ask.price >= ask.price ? ask.size : 0.0) - (old_ask.price <= ask.price ? old_ask.size : 0.0);
        flows_.push(bid_part - ask_part);
        if (!flows_.full()) return std::nullopt;
        return flows_.sum();
    }

    std::uint64_t warmup_period() const { return saturating_add(period_, 1); }

  private:
    explicit OrderFlowImbalance(std::uint64_t period) : flows_(period, period, true), period_(period) {}
    WindowSum flows_;  // recomputed exactly every `period` steps
    std::uint64_t period_;
    BookLevel bid_;
    BookLevel ask_;
    bool has_previous_ = false;
};

}  // namespace tolvane
