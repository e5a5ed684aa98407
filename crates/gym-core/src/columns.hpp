// Bars given as columns, one entry per bar, as a data frame holds them: the same bars a JSON `load`
// carries, without writing them as text.
#pragma once

#include <cstddef>

#include "bar_columns.hpp"
#include "spec.hpp"

namespace tolvane::gym {

/// The column form of bars is the indicator library's; the environment keeps its spelling.
using tolvane::BarColumns;

/// The bars of `columns` as the records a JSON `load` reads. The column lengths must agree (the
/// caller checks them).
CandleBatch candles_from_columns(const BarColumns& columns);

/// Bars [first, first + count) of `columns` into `out`, reusing its storage: for a caller that walks
/// the bars a block at a time instead of holding a record of every bar.
void candles_from_columns(const BarColumns& columns, std::size_t first, std::size_t count, CandleBatch& out);

}  // namespace tolvane::gym
