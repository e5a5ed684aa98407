/*
 * Turns an IndicatorError into its display text and holds the window-length check that
 * constructors taking a period call before building anything.
 */
#include "error.hpp"

namespace tolvane {

// Kinds that carry text put it after a fixed prefix; the others ignore `text` and answer a fixed
// sentence.
std::string IndicatorError::message() const {
    switch (kind) {
        case Kind::PeriodZero:
            return "period must be greater than zero";
        case Kind::InvalidPeriod:
            return "invalid period: " + text;
        case Kind::NonFiniteInput:
            return "input value must be finite (got NaN or infinity)";
        case Kind::InvalidCandle:
            return "invalid candle: " + text;
        case Kind::InvalidTick:
            return "invalid tick: " + text;
        case Kind::MultiplierNotPositive:
            return "multiplier must be greater than zero";
        case Kind::InvalidOrderBook:
            return "invalid order book: " + text;
        case Kind::InvalidTrade:
            return "invalid trade: " + text;
        case Kind::InvalidDerivativesTick:
            return "invalid derivatives tick: " + text;
        case Kind::InvalidCrossSection:
            return "invalid cross-section: " + text;
        case Kind::InvalidParameter:
            return "invalid parameter: " + text;
    }
    // Reached only when `kind` holds a value outside the eleven enumerators, which gives an empty
    // message.
    return {};
}

// Answers no error for a valid length. Zero is tested first, so 0 gives PeriodZero; 16777216
// passes and 16777217 gives InvalidPeriod.
std::optional<IndicatorError> check_window_length(std::uint64_t n) {
    if (n == 0) return IndicatorError::period_zero();
    if (n > MAX_PERIOD)
        return IndicatorError::invalid_period(
            "period exceeds the maximum supported window length (see MAX_PERIOD)");
    return std::nullopt;
}

}  // namespace tolvane
