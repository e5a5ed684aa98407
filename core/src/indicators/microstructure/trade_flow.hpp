// What the trade members read off a print, and the reference mid of the members that read trades
// together with the book.
#pragma once

#include <cmath>
#include <optional>

#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// -1 for a seller-initiated print, +1 for a buy.
inline double trade_sign(const Trade& t) {
    return t.sell ? -1.0 : 1.0;
}

/// -size for a seller-initiated print, +size for a buy.
inline double signed_size(const Trade& t) {
    return t.sell ? -t.size : t.size;
}

/// The mid the trades of a step are measured against: the midpoint of the best prices when a book
/// with both sides is present, else the bar's close. A mid that is not finite or not above 0 is
/// unusable (nothing could be divided by it), and the step then gives nothing.
inline std::optional<double> reference_mid(const OrderBook* book, double close) {
    const double mid = book != nullptr && quotes_both_sides(*book) ? best_mid(*book) : close;
    if (!(std::isfinite(mid) && mid > 0.0)) return std::nullopt;
    return mid;
}

}  // namespace tolvane
