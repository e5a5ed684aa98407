// The efficiency-ratio smoothing constant of the adaptive RSI and the adaptive CCI.
#pragma once

namespace tolvane {

/// (er * (2/3 - 2/31) + 2/31)^2 for an efficiency ratio er in [0, 1]: from the slow constant (2/31)^2
/// when the series only wanders to the fast (2/3)^2 when it moves straight.
inline double efficiency_smoothing(double er) {
    const double s = er * 0.6021505376344085 + 0.06451612903225806;
    return s * s;
}

/// The constant used when the series did not move at all: (2/31)^2.
inline constexpr double kStillSmoothing = 0.004162330905306971;

}  // namespace tolvane
