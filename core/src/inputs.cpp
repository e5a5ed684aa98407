/*
 * Reports the first broken rule for a bad bar, after a fast branch-free pass.
 */
#include "inputs.hpp"

#include <cmath>

namespace tolvane {

std::optional<IndicatorError> validate_candle(const Bar& b) {
    // Valid bars leave through candle_is_valid, so the ordered tests below run only for rejected
    // bars.
    if (candle_is_valid(b)) return std::nullopt;
    auto bad = [](const char* text) { return IndicatorError{IndicatorError::Kind::InvalidCandle, text}; };
    if (!std::isfinite(b.open) || !std::isfinite(b.high) || !std::isfinite(b.low) || !std::isfinite(b.close))
        return bad("open, high, low, close must all be finite");
    if (!std::isfinite(b.volume)) return bad("volume must be finite");
    if (b.volume < 0.0) return bad("volume must be non-negative");
    // Prices are finite here, so a NaN cannot make these comparisons false.
    if (b.low > b.high) return bad("high must be >= low");
    if (b.high < b.open || b.high < b.close) return bad("high must be >= open and >= close");
    if (b.low > b.open || b.low > b.close) return bad("low must be <= open and <= close");
    return std::nullopt;
}

}  // namespace tolvane
