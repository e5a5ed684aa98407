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

void candles_from_columns(const BarColumns& c, std::size_t first, std::size_t count, CandleBatch& batch) {
    batch.candles.resize(count);
    batch.levels.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t t = first + i;
        Candle& bar = batch.candles[i];
        bar = Candle{};
        bar.ts = c.ts[t];
        bar.open = c.open[t];
        bar.high = c.high[t];
        bar.low = c.low[t];
        bar.close = c.close[t];
        bar.volume = c.volume_at(t);
        bar.funding = c.funding_at(t);
        bar.oi = c.oi_at(t);
        bar.bid_px = take_levels(c, c.bid_px, t, batch.levels);
        bar.bid_sz = take_levels(c, c.bid_sz, t, batch.levels);
        bar.ask_px = take_levels(c, c.ask_px, t, batch.levels);
        bar.ask_sz = take_levels(c, c.ask_sz, t, batch.levels);
    }
}

CandleBatch candles_from_columns(const BarColumns& c) {
    CandleBatch batch;
    candles_from_columns(c, 0, c.bars(), batch);
    return batch;
}

}  // namespace tolvane::gym
