// The simple return that the trading-day members measure between two prices.
#pragma once

namespace tolvane {

/// price / reference - 1, and 0 when the reference is exactly 0 (no return can be measured from a
/// zero price, and a division would give an infinity or NaN).
inline double simple_return(double price, double reference) {
    return reference == 0.0 ? 0.0 : price / reference - 1.0;
}

}  // namespace tolvane
