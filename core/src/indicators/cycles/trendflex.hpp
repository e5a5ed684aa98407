// Trendflex (Ehlers): how far the smoothed close stands above its last n values, on average.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks/window.hpp"
#include "indicators/cycles/flex_oscillator.hpp"

namespace tolvane {

struct TrendflexRule {
    /// The sum over i = 1..n of (f0 - f_i), f_i being i back.
    static double sum(const Window<double>& w, std::uint64_t n) {
        const std::size_t newest = static_cast<std::size_t>(n);
        const double f0 = w[newest];
        double s = 0.0;
        for (std::size_t i = 1; i <= newest; ++i) s += f0 - w[newest - i];
        return s;
    }
};

using Trendflex = FlexOscillator<TrendflexRule>;

}  // namespace tolvane
