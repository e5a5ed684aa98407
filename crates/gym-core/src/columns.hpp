// Bars given as columns, one entry per bar, as a data frame holds them: the same bars a JSON `load`
// carries, without writing them as text.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "spec.hpp"

namespace tolvane::gym {

/// The columns of a run of bars. `ts`, `open`, `high`, `low` and `close` have one entry per bar; every
/// other column is empty when absent. A NaN `volume` reads as a bar without volume (0.0), a NaN
/// `funding` or `oi` as a bar without that reading. The four book columns hold `levels` entries per
/// bar, row after row; a bar's list of one column ends at its first NaN (so rows of different lengths
/// are padded with NaN), as a JSON bar's lists may differ in length.
struct BarColumns {
    std::span<const std::int64_t> ts;
    std::span<const double> open;
    std::span<const double> high;
    std::span<const double> low;
    std::span<const double> close;
    std::span<const double> volume;
    std::span<const double> funding;
    std::span<const double> oi;
    std::span<const double> bid_px;
    std::span<const double> bid_sz;
    std::span<const double> ask_px;
    std::span<const double> ask_sz;
    std::size_t levels = 0;

    std::size_t bars() const { return ts.size(); }
    /// Bar t's volume as a load reads it: 0.0 where the column is absent or NaN.
    double volume_at(std::size_t t) const {
        return volume.empty() || std::isnan(volume[t]) ? 0.0 : volume[t];
    }
};

/// The bars of `columns` as the records a JSON `load` reads. The column lengths must agree (the
/// caller checks them).
CandleBatch candles_from_columns(const BarColumns& columns);

/// Bars [first, first + count) of `columns` into `out`, reusing its storage: for a caller that walks
/// the bars a block at a time instead of holding a record of every bar.
void candles_from_columns(const BarColumns& columns, std::size_t first, std::size_t count, CandleBatch& out);

}  // namespace tolvane::gym
