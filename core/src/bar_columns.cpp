/*
 * Builds per-bar step records from columnar data. side_of and book_at rebuild a bar's two book
 * sides from its NaN-ended rows and keep the book only if is_valid_book accepts it. derivatives_at
 * passes funding and open interest through derivatives_reading. ColumnSteps::fill copies a block
 * of bars, flags each candle, and, when enabled, points each step at its book or tick, or at null.
 * The spans of the returned batch point into ColumnSteps's own vectors, so they hold only until
 * the next fill.
 */
#include "bar_columns.hpp"

#include <algorithm>
#include <cmath>

namespace tolvane {

namespace {

/// One side of bar t's book: the prices of its list, each with the size at its place in the size
/// list, or 0.0 past the end of that list.
void side_of(const BarColumns& c, std::span<const double> prices, std::span<const double> sizes,
             std::size_t t, std::vector<BookLevel>& out) {
    // The list length comes from prices alone; with 3 prices and 2 sizes, level 2 gets size 0.0.
    const std::size_t n = c.list_length(prices, t);
    const std::size_t sized = c.list_length(sizes, t);
    // clear keeps the vector's capacity, so a reused book allocates only when a side grows.
    out.clear();
    for (std::size_t i = 0; i < n; ++i)
        out.push_back({prices[t * c.levels + i], i < sized ? sizes[t * c.levels + i] : 0.0});
}

}  // namespace

bool is_valid_book(const OrderBook& book) {
    if (book.bids.empty() || book.asks.empty()) return false;
    auto sound = [](const BookLevel& l) {
        return std::isfinite(l.price) && l.price > 0.0 && std::isfinite(l.size) && l.size >= 0.0;
    };
    // Reading the front prices is defined here because empty sides were rejected above.
    bool valid = std::all_of(book.bids.begin(), book.bids.end(), sound) &&
                 std::all_of(book.asks.begin(), book.asks.end(), sound) &&
                 book.bids.front().price < book.asks.front().price;
    // The comparison is strict, so bids 10, 10 are rejected; `valid &&` stops the loop at the
    // first failure.
    for (std::size_t i = 1; valid && i < book.bids.size(); ++i)
        valid = book.bids[i].price < book.bids[i - 1].price;
    for (std::size_t i = 1; valid && i < book.asks.size(); ++i)
        valid = book.asks[i].price > book.asks[i - 1].price;
    return valid;
}

bool derivatives_reading(std::optional<double> funding_rate, std::optional<double> open_interest,
                         double close, std::int64_t ts, DerivativesTick& tick) {
    // One present reading is enough; the missing one then reads as 0.0.
    if (!funding_rate && !open_interest) return false;
    const double funding = funding_rate.value_or(0.0);
    const double oi = open_interest.value_or(0.0);
    if (!(std::isfinite(funding) && std::isfinite(close) && close > 0.0 && std::isfinite(oi) && oi >= 0.0))
        return false;
    // The tick is written only after every check passes, so a false return leaves it unchanged.
    tick = DerivativesTick{};
    tick.funding_rate = funding;
    tick.mark_price = close;
    tick.index_price = close;
    tick.futures_price = close;
    tick.open_interest = oi;
    tick.timestamp = ts;
    return true;
}

bool book_at(const BarColumns& c, std::size_t t, OrderBook& book) {
    if (c.list_length(c.bid_px, t) == 0 || c.list_length(c.ask_px, t) == 0) return false;
    side_of(c, c.bid_px, c.bid_sz, t, book.bids);
    side_of(c, c.ask_px, c.ask_sz, t, book.asks);
    return is_valid_book(book);
}

bool derivatives_at(const BarColumns& c, std::size_t t, DerivativesTick& tick) {
    return derivatives_reading(c.funding_at(t), c.oi_at(t), c.close[t], c.ts[t], tick);
}

const StepBatch& ColumnSteps::fill(const BarColumns& c, std::size_t first, std::size_t count) {
    bars_.resize(count);
    valid_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        bars_[i] = c.bar_at(first + i);
        valid_[i] = candle_is_valid(bars_[i]) ? 1 : 0;
    }
    // The batch starts from a default value, so fields this call does not set keep their defaults.
    steps_ = StepBatch{};
    steps_.bars = std::span<const Bar>(bars_.data(), count);
    steps_.bar_valid = std::span<const std::uint8_t>(valid_.data(), count);
    if (with_books_) {
        // The vector only grows, so each book past count keeps its storage for later blocks.
        if (books_.size() < count) books_.resize(count);  // each book keeps its level storage
        book_of_step_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            book_of_step_[i] = book_at(c, first + i, books_[i]) ? &books_[i] : nullptr;
        steps_.order_books = std::span<const OrderBook* const>(book_of_step_.data(), count);
    }
    if (with_derivatives_) {
        ticks_.resize(count);
        tick_of_step_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            tick_of_step_[i] = derivatives_at(c, first + i, ticks_[i]) ? &ticks_[i] : nullptr;
        steps_.derivatives = std::span<const DerivativesTick* const>(tick_of_step_.data(), count);
    }
    return steps_;
}

}  // namespace tolvane
