// What one step hands to an indicator: the bar and the optional book, derivatives reading, trades,
// reference value and market panel; and the validation of a bar.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "error.hpp"

namespace tolvane {

/// The bar as the library reads it.
struct Bar {
    std::int64_t ts = 0;
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    double volume = 0.0;
};

/// One order-book level.
struct BookLevel {
    double price = 0.0;
    double size = 0.0;
};

/// The book of one step, best level first on each side.
struct OrderBook {
    std::vector<BookLevel> bids;
    std::vector<BookLevel> asks;
};

/// One print.
struct Trade {
    double price = 0.0;
    double size = 0.0;
    std::uint64_t reserved = 0;  // carried, read by no indicator
    bool sell = false;           // seller-initiated
};

/// The derivatives readings of one step.
struct DerivativesTick {
    double funding_rate = 0.0;
    double mark_price = 0.0;
    double index_price = 0.0;
    double futures_price = 0.0;
    double open_interest = 0.0;
    double long_side = 0.0;
    double short_side = 0.0;
    double taker_buy_volume = 0.0;
    double taker_sell_volume = 0.0;
    double long_liquidations = 0.0;
    double short_liquidations = 0.0;
    std::int64_t timestamp = 0;
};

/// One member of a market panel at this step.
struct BreadthEntry {
    double change = 0.0;
    double volume = 0.0;
    bool new_high = false;
    bool new_low = false;
    bool above_ma = false;
    bool bullish = false;
};

/// The market panel of one step, in the producer's order (may be empty).
struct CrossSection {
    std::vector<BreadthEntry> entries;
};

/// The read-only record of one step. Optional parts are null/absent when the step has none.
struct FeedContext {
    std::optional<double> reference;
    const DerivativesTick* derivatives = nullptr;
    const Bar* candle = nullptr;  // always set by the caller
    std::span<const Trade> trades;
    const OrderBook* order_book = nullptr;
    const CrossSection* cross_section = nullptr;
};

/// Checks a bar in the fixed order (finite prices, finite volume, non-negative volume, low <= high,
/// high above open and close, low below open and close); the first failure is `InvalidCandle`.
std::optional<IndicatorError> validate_candle(const Bar& bar);

/// True exactly when `validate_candle` passes; inline for the per-bar path of the bar adapter.
///
/// Written as eight comparisons evaluated together, without branches: every ordered comparison is
/// false for a NaN, so `low <= open <= high` and `low <= close <= high` with a finite low and high
/// (-MAX <= low, high <= MAX) hold exactly when all four prices are finite and ordered as the rule
/// asks (low <= high follows), and 0 <= volume <= MAX exactly when the volume is finite and not
/// negative (-0.0 passes, as in the rule).
inline bool candle_is_valid(const Bar& b) {
    constexpr double kMax = std::numeric_limits<double>::max();
    return (-kMax <= b.low) & (b.low <= b.open) & (b.open <= b.high) & (b.low <= b.close) &
           (b.close <= b.high) & (b.high <= kMax) & (0.0 <= b.volume) & (b.volume <= kMax);
}

}  // namespace tolvane
