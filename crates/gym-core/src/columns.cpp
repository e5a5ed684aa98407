/*
 * Turns a JSON batch of candles into owned column vectors plus a BarColumns view built from them.
 * One pass copies each bar's own fields and notes which optional columns appear and how long the
 * longest level list is. A second pass then fills funding, open interest and each book column that
 * appears, starting from NaN. The view is assigned last, after every vector has its final size,
 * and copying is deleted.
 */
#include "columns.hpp"

#include <algorithm>
#include <limits>

namespace tolvane::gym {

OwnedColumns::OwnedColumns(const CandleBatch& batch) {
    const std::vector<Candle>& bars = batch.candles;
    const std::size_t n = bars.size();
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    ts_.resize(n);
    open_.resize(n);
    high_.resize(n);
    low_.resize(n);
    close_.resize(n);
    volume_.resize(n);
    // One pass lays out the bars' own fields and learns which optional columns exist and how wide
    // the book is; only the optional columns present take a second pass.
    bool any_funding = false;
    bool any_oi = false;
    std::size_t levels = 0;
    bool any_list[4] = {false, false, false, false};
    for (std::size_t t = 0; t < n; ++t) {
        const Candle& c = bars[t];
        ts_[t] = c.ts;
        open_[t] = c.open;
        high_[t] = c.high;
        low_[t] = c.low;
        close_[t] = c.close;
        volume_[t] = c.volume;
        any_funding |= c.funding.has_value();
        any_oi |= c.oi.has_value();
        // The four lists follow the order of book_ (bid price, bid size, ask price, ask size), so
        // index k names the same column in both passes.
        const LevelList lists[4] = {c.bid_px, c.bid_sz, c.ask_px, c.ask_sz};
        for (int k = 0; k < 4; ++k) {
            any_list[k] |= lists[k].count > 0;
            levels = std::max<std::size_t>(levels, lists[k].count);
        }
    }
    if (any_funding) {
        funding_.assign(n, kNaN);
        for (std::size_t t = 0; t < n; ++t)
            if (bars[t].funding) funding_[t] = *bars[t].funding;
    }
    if (any_oi) {
        oi_.assign(n, kNaN);
        for (std::size_t t = 0; t < n; ++t)
            if (bars[t].oi) oi_[t] = *bars[t].oi;
    }
    for (int k = 0; k < 4; ++k) {
        if (!any_list[k]) continue;
        // Row t takes entries t*levels up to t*levels+levels-1; with levels 3 and a bar of 2 bid
        // prices, entry t*3+2 stays NaN and marks where that row's list ends.
        book_[k].assign(n * levels, kNaN);
        for (std::size_t t = 0; t < n; ++t) {
            const Candle& c = bars[t];
            const LevelList list = k == 0 ? c.bid_px : k == 1 ? c.bid_sz : k == 2 ? c.ask_px : c.ask_sz;
            for (std::uint32_t l = 0; l < list.count; ++l)
                book_[k][t * levels + l] = batch.levels[list.offset + l];
        }
    }
    // Optional columns that no bar carried stay empty vectors, so the view gets empty columns for
    // them.
    view_.ts = ts_;
    view_.open = open_;
    view_.high = high_;
    view_.low = low_;
    view_.close = close_;
    view_.volume = volume_;
    view_.funding = funding_;
    view_.oi = oi_;
    view_.bid_px = book_[0];
    view_.bid_sz = book_[1];
    view_.ask_px = book_[2];
    view_.ask_sz = book_[3];
    view_.levels = levels;
}

}  // namespace tolvane::gym
