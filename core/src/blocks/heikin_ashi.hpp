// The Heikin-Ashi candle of a stream of (open, high, low, close) quadruples.
#pragma once

#include <array>
#include <cmath>

#include "blocks/numeric.hpp"

namespace tolvane {

/// One Heikin-Ashi candle per input, fields in the order open, high, low, close:
/// close = (open + high + low + close) * 0.25, summed in that order; open = midpoint of the previous
/// candle's open and close, or midpoint(open, close) on the first input; high = max(max(high, open),
/// close) and low = min(min(low, open), close) over the raw extreme and the candle's open and close.
/// The quarter-sum is taken as the sum of quarters when the plain sum overflows (prices beyond a
/// quarter of the largest real); the two agree bit for bit wherever the plain sum is finite, so the
/// candle stays finite for every finite input.
class HeikinAshiCandle {
  public:
    std::array<double, 4> next(double open, double high, double low, double close) {
        double ha_close = (((open + high) + low) + close) * 0.25;
        if (!std::isfinite(ha_close)) ha_close = ((open * 0.25 + high * 0.25) + low * 0.25) + close * 0.25;
        const double ha_open = started_ ? midpoint(open_, close_) : midpoint(open, close);
        const double ha_high = max_num(max_num(high, ha_open), ha_close);
        const double ha_low = min_num(min_num(low, ha_open), ha_close);
        open_ = ha_open;
        close_ = ha_close;
        started_ = true;
        return {ha_open, ha_high, ha_low, ha_close};
    }

  private:
    double open_ = 0.0;
    double close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
