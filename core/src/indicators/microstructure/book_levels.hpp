// What the order-book members read off a book: whether both sides quote, the mid of the best
// prices, the depth of the first levels of a side, and the imbalance of two depths. The members never
// validate a book: they read what they are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "blocks/numeric.hpp"
#include "inputs.hpp"

namespace tolvane {

/// True when both sides hold at least one level (the best prices exist).
inline bool quotes_both_sides(const OrderBook& book) {
    return !book.bids.empty() && !book.asks.empty();
}

/// The overflow-safe midpoint of the best bid and best ask; both sides must be non-empty.
inline double best_mid(const OrderBook& book) {
    return midpoint(book.bids.front().price, book.asks.front().price);
}

/// The sum of the sizes of the first `levels` levels of a side (all of them when it holds fewer),
/// best level first; an empty side sums to 0.
inline double side_depth(std::span<const BookLevel> side, std::uint64_t levels) {
    const std::size_t n = levels < side.size() ? static_cast<std::size_t>(levels) : side.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += side[i].size;
    return sum;
}

/// (a - b) / (a + b), or 0 when a + b is not above 0 (no depth, or sizes that cancel).
inline double depth_imbalance(double a, double b) {
    const double total = a + b;
    if (total <= 0.0) return 0.0;
    return (a - b) / total;
}

/// The imbalance of the first `levels` levels of each side: bid depth against ask depth.
inline double book_imbalance(const OrderBook& book, std::uint64_t levels) {
    return depth_imbalance(side_depth(book.bids, levels), side_depth(book.asks, levels));
}

}  // namespace tolvane
