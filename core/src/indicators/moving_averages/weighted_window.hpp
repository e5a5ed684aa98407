// The weighted sum of the fixed-weight window averages: the last n closes in index order, oldest first.
#pragma once

#include <cstddef>
#include <vector>

#include "blocks/window.hpp"

namespace tolvane {

namespace weighted_window {

/// Sum of w_i x_i over the window, i = 0 for the oldest.
inline double dot(const std::vector<double>& weights, const Window<double>& closes) {
    double s = 0.0;
    std::size_t i = 0;
    closes.for_each([&](double x) { s = s + weights[i++] * x; });
    return s;
}

}  // namespace weighted_window

}  // namespace tolvane
