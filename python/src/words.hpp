// The words the native modules answer for an indicator's input kind and feed, written once for
// both (the indicator listing and an environment's plan say them alike).
#pragma once

#include "indicator.hpp"

namespace tolvane::python {

/// What the indicator's update reads from a step.
inline const char* input_word(InputKind k) {
    switch (k) {
        case InputKind::Close:
            return "close";
        case InputKind::Bar:
            return "bar";
        case InputKind::Reference:
            return "reference";
        case InputKind::OrderBook:
            return "orderbook";
        case InputKind::Derivatives:
            return "derivatives";
        case InputKind::Trades:
            return "trades";
        case InputKind::TradesAndBook:
            return "trades and orderbook";
        case InputKind::CrossSection:
            return "cross-section";
    }
    return "bar";
}

/// The feed an environment gives an indicator of input kind `k`: bars for the kinds that read the bar
/// alone, the reading's own feed for the others. (The environment core keeps its own list of the
/// reference names; a test of the core checks it against the rows.)
inline const char* feed_word(InputKind k) {
    switch (k) {
        case InputKind::Close:
        case InputKind::Bar:
            return "bars";
        case InputKind::Reference:
            return "reference";
        case InputKind::OrderBook:
            return "orderbook";
        case InputKind::Derivatives:
            return "funding/open-interest";
        case InputKind::Trades:
            return "trades";
        case InputKind::TradesAndBook:
            return "trades and orderbook";
        case InputKind::CrossSection:
            return "cross-section";
    }
    return "bars";
}

}  // namespace tolvane::python
