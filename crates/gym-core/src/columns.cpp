#include "columns.hpp"

#include <cmath>

namespace tolvane::gym {

namespace {

/// Appends the leading non-NaN entries of bar `t`'s row of a book column to the pool.
LevelList take_levels(const BarColumns& c, std::span<const double> column, std::size_t t,
                      std::vector<double>& pool) {
    LevelList list;
    if (column.empty()) return list;
    list.offset = pool.size();
    const double* row = column.data() + t * c.levels;
    for (std::size_t l = 0; l < c.levels && !std::isnan(row[l]); ++l) {
        pool.push_back(row[l]);
        ++list.count;
    }
    return list;
}

}  // namespace

CandleBatch candles_from_columns(const BarColumns& c) {
    CandleBatch batch;
    const std::size_t n = c.bars();
    batch.candles.resize(n);
    for (std::size_t t = 0; t < n; ++t) {
        Candle& bar = batch.candles[t];
        bar.ts = c.ts[t];
        bar.open = c.open[t];
        bar.high = c.high[t];
        bar.low = c.low[t];
        bar.close = c.close[t];
        if (!c.volume.empty() && !std::isnan(c.volume[t])) bar.volume = c.volume[t];
        if (!c.funding.empty() && !std::isnan(c.funding[t])) bar.funding = c.funding[t];
        if (!c.oi.empty() && !std::isnan(c.oi[t])) bar.oi = c.oi[t];
        bar.bid_px = take_levels(c, c.bid_px, t, batch.levels);
        bar.bid_sz = take_levels(c, c.bid_sz, t, batch.levels);
        bar.ask_px = take_levels(c, c.ask_px, t, batch.levels);
        bar.ask_sz = take_levels(c, c.ask_sz, t, batch.levels);
    }
    return batch;
}

}  // namespace tolvane::gym
