// Bars given as columns, one entry per bar, as a data frame holds them, and the step records built
// from them: the bar and its validity, the book when the bar's levels form a valid one, and the
// derivatives reading when the bar carries one.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "indicator.hpp"
#include "inputs.hpp"

namespace tolvane {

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
    /// Bar t's funding rate, or nothing where the column is absent or NaN.
    std::optional<double> funding_at(std::size_t t) const { return reading(funding, t); }
    /// Bar t's open interest, or nothing where the column is absent or NaN.
    std::optional<double> oi_at(std::size_t t) const { return reading(oi, t); }
    /// Bar t as the library reads it.
    Bar bar_at(std::size_t t) const { return Bar{ts[t], open[t], high[t], low[t], close[t], volume_at(t)}; }
    /// The length of bar t's list in `column`, one of the four book columns: its leading non-NaN
    /// entries (0 when the column is absent).
    std::size_t list_length(std::span<const double> column, std::size_t t) const {
        if (column.empty()) return 0;
        const double* row = column.data() + t * levels;
        std::size_t n = 0;
        while (n < levels && !std::isnan(row[n])) ++n;
        return n;
    }
    /// Entry `level` of bar t's list in `column`, or 0.0 past the list's end.
    double level_at(std::span<const double> column, std::size_t t, std::size_t level) const {
        return level < list_length(column, t) ? column[t * levels + level] : 0.0;
    }

  private:
    static std::optional<double> reading(std::span<const double> column, std::size_t t) {
        if (column.empty() || std::isnan(column[t])) return std::nullopt;
        return column[t];
    }
};

/// Whether `book` is a valid one: both sides non-empty, every price finite and above 0, every size
/// finite and not below 0, bids strictly falling, asks strictly rising, best bid below best ask.
bool is_valid_book(const OrderBook& book);

/// The derivatives reading of a step that has funding or open interest (an absent one read as 0.0),
/// when both are finite, the open interest is not negative and the close is a finite price above 0:
/// written into `tick` (the close as its mark, index and futures price, `ts` as its timestamp).
/// False, with `tick` untouched, otherwise.
bool derivatives_reading(std::optional<double> funding, std::optional<double> oi, double close,
                         std::int64_t ts, DerivativesTick& tick);

/// The book of bar t when its levels form a valid one (a size missing from a shorter size list reads
/// as 0.0): written into `book`, reusing its storage.
bool book_at(const BarColumns& columns, std::size_t t, OrderBook& book);

/// The derivatives reading of bar t (see `derivatives_reading`).
bool derivatives_at(const BarColumns& columns, std::size_t t, DerivativesTick& tick);

/// The step records of a run of bars, a block at a time: each bar copied and validated once, its book
/// and derivatives reading built only when asked for. Storage is reused from block to block, so
/// nothing is allocated per bar once the first block is built.
class ColumnSteps {
  public:
    ColumnSteps(bool with_books, bool with_derivatives)
        : with_books_(with_books), with_derivatives_(with_derivatives) {}

    /// The records of bars [first, first + count) of `columns` (whose `ts` must be present); valid
    /// until the next call.
    const StepBatch& fill(const BarColumns& columns, std::size_t first, std::size_t count);

  private:
    bool with_books_;
    bool with_derivatives_;
    std::vector<Bar> bars_;
    std::vector<std::uint8_t> valid_;
    std::vector<OrderBook> books_;
    std::vector<const OrderBook*> book_of_step_;
    std::vector<DerivativesTick> ticks_;
    std::vector<const DerivativesTick*> tick_of_step_;
    StepBatch steps_;
};

}  // namespace tolvane
