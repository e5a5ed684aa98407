// Bollinger bands of the spread between the close and the reference.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volatility/bollinger_core.hpp"

namespace tolvane {

/// `middle`, `upper`, `lower` and `percent_b` of the last n spreads s = x - y: the mean plus and
/// minus k population deviations, and where the current spread lies between the bands. The primary
/// value is `middle`.
class SpreadBollingerBands {
  public:
    static constexpr std::array<const char*, 4> outputs{"middle", "upper", "lower", "percent_b"};

    static Expected<SpreadBollingerBands> make(std::uint64_t n, double num_std) {
        if (auto err = check_period_at_least(n, 2, "spread bollinger bands needs period >= 2")) return *err;
        if (!(std::isfinite(num_std) && num_std > 0.0))
            return IndicatorError::invalid_parameter("spread bollinger bands needs num_std > 0");
        return SpreadBollingerBands(n, num_std);
    }

    std::optional<std::array<double, 4>> update(double x, double y) {
        const double s = x - y;
        const auto b = core_.update(s);
        if (!b) return std::nullopt;
        // 0.5 when the bands coincide: a zero deviation, and also one too small against the mean
        // to separate them, where the division would answer an infinity or NaN.
        const double width = b->upper - b->lower;
        const double percent_b = width == 0.0 ? 0.5 : (s - b->lower) / width;
        return std::array<double, 4>{b->middle, b->upper, b->lower, percent_b};
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    SpreadBollingerBands(std::uint64_t n, double num_std) : core_(n, num_std) {}
    BollingerCore core_;
};

}  // namespace tolvane
