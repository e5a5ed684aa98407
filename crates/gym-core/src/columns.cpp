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
    bool any_funding = false;
    bool any_oi = false;
    std::size_t levels = 0;
    bool any_list[4] = {false, false, false, false};
    for (const Candle& c : bars) {
        any_funding |= c.funding.has_value();
        any_oi |= c.oi.has_value();
        const LevelList lists[4] = {c.bid_px, c.bid_sz, c.ask_px, c.ask_sz};
        for (int k = 0; k < 4; ++k) {
            any_list[k] |= lists[k].count > 0;
            levels = std::max<std::size_t>(levels, lists[k].count);
        }
    }
    if (any_funding) funding_.assign(n, kNaN);
    if (any_oi) oi_.assign(n, kNaN);
    for (int k = 0; k < 4; ++k)
        if (any_list[k]) book_[k].assign(n * levels, kNaN);
    for (std::size_t t = 0; t < n; ++t) {
        const Candle& c = bars[t];
        ts_[t] = c.ts;
        open_[t] = c.open;
        high_[t] = c.high;
        low_[t] = c.low;
        close_[t] = c.close;
        volume_[t] = c.volume;
        if (c.funding) funding_[t] = *c.funding;
        if (c.oi) oi_[t] = *c.oi;
        const LevelList lists[4] = {c.bid_px, c.bid_sz, c.ask_px, c.ask_sz};
        for (int k = 0; k < 4; ++k)
            for (std::uint32_t l = 0; l < lists[k].count; ++l)
                book_[k][t * levels + l] = batch.levels[lists[k].offset + l];
    }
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
