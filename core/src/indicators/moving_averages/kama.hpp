// Kaufman adaptive moving average.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// An average whose smoothing constant follows the efficiency ratio over n closes:
/// er = |close - close n back| / (sum of |close-to-close moves|), sc = (fast_sc - slow_sc) er + slow_sc
/// and value = sc^2 (close - prev) + prev, prev starting at the oldest close of the first window.
class Kama {
  public:
    static Expected<Kama> make(std::uint64_t n, std::uint64_t fast, std::uint64_t slow) {
        if (n == 0 || fast == 0 || slow == 0) return IndicatorError::period_zero();
        if (fast >= slow)
            return IndicatorError::invalid_period("KAMA fast period must be strictly less than slow");
        // The window holds n + 1 closes; a length beyond the library's window limit cannot be stored.
        if (auto err = check_window_length(n)) return *err;
        return Kama(n, fast, slow);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        const double oldest = closes_.oldest();
        double volatility = 0.0;
        double before = oldest;
        bool first = true;
        closes_.for_each([&](double c) {
            if (first) {
                first = false;
                return;
            }
            volatility = volatility + std::fabs(c - before);
            before = c;
        });
        const double er = volatility == 0.0 ? 0.0 : std::fabs(x - oldest) / volatility;
        const double sc = (fast_sc_ - slow_sc_) * er + slow_sc_;
        const double prev = has_value_ ? value_ : oldest;
        value_ = sc * sc * (x - prev) + prev;
        has_value_ = true;
        return value_;
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    Kama(std::uint64_t n, std::uint64_t fast, std::uint64_t slow)
        : closes_(Window<double>::reserved(n + 1)),
          n_(n),
          fast_sc_(2.0 / (static_cast<double>(fast) + 1.0)),
          slow_sc_(2.0 / (static_cast<double>(slow) + 1.0)) {}
    Window<double> closes_;
    std::uint64_t n_;
    double fast_sc_;
    double slow_sc_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
