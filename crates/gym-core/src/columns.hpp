// Bars as columns, one entry per bar, as a data frame holds them: the form every load reads. A JSON
// `load` lays its candles out so once, then runs the same load as a load from columns.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "bar_columns.hpp"
#include "spec.hpp"

namespace tolvane::gym {

/// The column form of bars is the indicator library's; the environment keeps its spelling.
using tolvane::BarColumns;

/// Bars of a JSON load laid out as columns, owning their storage. A funding or open-interest column
/// is NaN where a bar has none (absent when no bar has one); the four book columns are as wide as the
/// longest level list of any of them, each row's list ending at its first NaN.
class OwnedColumns {
  public:
    explicit OwnedColumns(const CandleBatch& batch);
    OwnedColumns(const OwnedColumns&) = delete;
    OwnedColumns& operator=(const OwnedColumns&) = delete;

    const BarColumns& view() const { return view_; }

  private:
    std::vector<std::int64_t> ts_;
    std::vector<double> open_, high_, low_, close_, volume_, funding_, oi_;
    std::vector<double> book_[4];  // bid_px, bid_sz, ask_px, ask_sz
    BarColumns view_;
};

/// Entry `level` of bar t's list in a book column, or 0.0 when the list is shorter (it ends at the
/// row's first NaN) or the column is absent.
inline double level_entry(const BarColumns& c, std::span<const double> column, std::size_t t,
                          std::size_t level) {
    if (column.empty() || level >= c.levels) return 0.0;
    const double* row = column.data() + t * c.levels;
    for (std::size_t l = 0; l <= level; ++l)
        if (std::isnan(row[l])) return 0.0;
    return row[level];
}

/// Whether bar t's list in a book column holds at least one level.
inline bool has_levels(const BarColumns& c, std::span<const double> column, std::size_t t) {
    return !column.empty() && c.levels > 0 && !std::isnan(column[t * c.levels]);
}

}  // namespace tolvane::gym
