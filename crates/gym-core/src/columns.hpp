// Bars as columns, one entry per bar, as a data frame holds them: the form every load reads. A JSON
// `load` lays its candles out so once, then runs the same load as a load from columns.
#pragma once

#include <cstddef>
#include <cstdint>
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

}  // namespace tolvane::gym
