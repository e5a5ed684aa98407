// Depth slope: how fast cumulative depth grows with distance from the mid, averaged over both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/microstructure/book_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The midpoint of the two sides' least-squares slopes of cumulative size (levels 1..k summed)
/// against distance from the mid (mid - price for bids, price - mid for asks); 0 when a side is
/// empty or holds a single level. Keeps no state.
class DepthSlope {
  public:
    static Expected<DepthSlope> make() { return DepthSlope(); }

    std::optional<double> update(const OrderBook& book) {
        if (book.bids.size() < 2 || book.asks.size() < 2) return 0.0;
        const double mid = best_mid(book);
        return midpoint(side_slope(book.bids, mid, -1.0), side_slope(book.asks, mid, 1.0));
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    /// (n Sxy - Sx Sy) / (n Sxx - Sx^2) over the levels, best first, with x = direction * (price -
    /// mid) (written as the subtraction in the side's order, so no sign flip rounds differently) and
    /// y the cumulative size; 0 when the denominator is 0 (every level at the same distance).
    static double side_slope(std::span<const BookLevel> side, double mid, double direction) {
        double sx = 0.0;
        double sy = 0.0;
        double sxx = 0.0;
        double sxy = 0.0;
        double depth = 0.0;
        for (const BookLevel& level : side) {
            const double x = direction < 0.0 ? mid - level.price : level.price - mid;
            depth += level.size;
            sx += x;
            sy += depth;
            sxx += x * x;
            sxy += x * depth;
        }
        const double n = static_cast<double>(side.size());
        const double denominator = n * sxx - sx * sx;
        if (denominator == 0.0) return 0.0;
        return (n * sxy - sx * sy) / denominator;
    }
};

}  // namespace tolvane
