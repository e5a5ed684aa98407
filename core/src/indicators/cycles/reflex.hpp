// Reflex (Ehlers): how far the smoothed close bends away from the line joining it to its value n back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "blocks/window.hpp"
#include "indicators/cycles/flex_oscillator.hpp"

namespace tolvane {

struct ReflexRule {
    /// slope = (f_n - f0) / n; the sum over i = 1..n of (f0 + i slope - f_i), f_i being i back.
    static double sum(const Window<double>& w, std::uint64_t n) {
        const std::size_t newest = static_cast<std::size_t>(n);
        const double f0 = w[newest];
        const double slope = (w[0] - f0) / static_cast<double>(n);
        double s = 0.0;
        for (std::size_t i = 1; i <= newest; ++i) s += (f0 + static_cast<double>(i) * slope) - w[newest - i];
        return s;
    }
};

using Reflex = FlexOscillator<ReflexRule>;

}  // namespace tolvane
