// The Bollinger members' core: mean -+ k population standard deviations of the last n closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The checks shared by the Bollinger family: window length, then the multiplier.
inline std::optional<IndicatorError> check_period_and_multiplier(std::uint64_t n, double k) {
    if (auto err = check_window_length(n)) return err;
    return check_multiplier(k);
}

/// The bands of one full window: mean m and population deviation s give m + k s, m, m - k s.
struct BollingerLevels {
    double upper;
    double middle;
    double lower;
    double stddev;
};

/// The moments window and multiplier the Bollinger members share.
class BollingerCore {
  public:
    BollingerCore(std::uint64_t n, double k) : moments_(n), k_(k) {}

    /// Takes a close; the levels once the window is full.
    std::optional<BollingerLevels> update(double close) {
        moments_.push(close);
        if (!moments_.full()) return std::nullopt;
        const double m = moments_.mean();
        const double s = moments_.population_stddev();
        return BollingerLevels{m + k_ * s, m, m - k_ * s, s};
    }

    std::uint64_t length() const { return moments_.length(); }
    /// The closes of the window, oldest first.
    const Window<double>& window() const { return moments_.window(); }

  private:
    RollingMoments moments_;
    double k_;
};

}  // namespace tolvane
