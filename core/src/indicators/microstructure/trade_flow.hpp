// What the trade members read off a print, and the reference mid of the members that read trades
// together with the book.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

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

/// Whether every print of the step has a finite price. A member that reads prices refuses a step
/// holding a print whose price is NaN or infinite, as a bar member refuses a bar with one such field:
/// no value, and its state exactly as before.
inline bool prices_finite(std::span<const Trade> trades) {
    return std::all_of(trades.begin(), trades.end(), [](const Trade& t) { return std::isfinite(t.price); });
}

/// Whether every print of the step has a finite size (the same rule for the members that read sizes).
inline bool sizes_finite(std::span<const Trade> trades) {
    return std::all_of(trades.begin(), trades.end(), [](const Trade& t) { return std::isfinite(t.size); });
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
