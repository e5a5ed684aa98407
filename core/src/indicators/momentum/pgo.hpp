// Pretty good oscillator (Johnson): the close's distance from its average in units of average range.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// (close - `Sma`(n) of the close) / `Ema`(n) of the true range (high - low on the first bar). When
/// that average is not above 0 the previous value is answered again (nothing before the first).
class Pgo {
  public:
    static Expected<Pgo> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Pgo(n);
    }

    std::optional<double> update(const Bar& bar) {
        const auto atr = atr_.update(true_range_.next(bar));
        const auto sma = sma_.update(bar.close);
        if (!atr || !sma) return std::nullopt;
        if (*atr > 0.0) {
            value_ = (bar.close - *sma) / *atr;
            has_value_ = true;
        }
        if (!has_value_) return std::nullopt;
        return value_;
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    explicit Pgo(std::uint64_t n) : atr_(n), sma_(n) {}
    TrueRangeSeries true_range_;
    EmaAverage atr_;
    Sma sma_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
