// Kicking by length: the kicking shape, signed by the colour of the longer body.
#pragma once

#include "indicators/candlesticks/candle_pattern.hpp"
#include "indicators/candlesticks/kicking.hpp"

namespace tolvane {

/// On the two-bar shape of `Kicking` (either form): the colour of the bar with the longer body, bar 1
/// when the bodies are equal (+1 white, -1 black); 0 otherwise.
struct KickingByLength : CandlePattern<KickingByLength, 2> {
    static double rule(const Bar& b1, const Bar& b2) {
        const bool shape = Kicking::rule(b1, b2) != 0.0;
        const bool first_leads = body_length(b1) >= body_length(b2);
        const bool white_leads = (first_leads & is_white(b1)) | (!first_leads & is_white(b2));
        return signal(shape & white_leads, shape & !white_leads);
    }
};

}  // namespace tolvane
