// The TTM squeeze: whether the Bollinger bands sit inside the Keltner-style ATR bands, and a
// regression momentum of the close against the centre of the recent range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/least_squares.hpp"
#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "indicators/volatility/bollinger_core.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `squeeze` (1 when the Bollinger bands of the close lie within Sma -+ kc_multiplier * ATR, else 0)
/// and `momentum`: the fitted value at the newest bar of the least-squares line through
/// close - base, with base = midpoint(sma, midpoint(highest high, lowest low)) of the window.
class TtmSqueeze {
  public:
    static constexpr std::array<const char*, 2> outputs{"squeeze", "momentum"};

    static Expected<TtmSqueeze> make(std::uint64_t n, double bb_multiplier, double kc_multiplier) {
        if (n < 2)
            return IndicatorError::invalid_period(
                "TTM squeeze needs period >= 2 for the momentum regression");
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_multiplier(bb_multiplier)) return *err;
        if (auto err = check_multiplier(kc_multiplier)) return *err;
        return TtmSqueeze(n, bb_multiplier, kc_multiplier);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        auto bands = bollinger_.update(bar.close);
        auto sma = sma_.update(bar.close);
        auto atr = atr_.update(bar);
        if (!bands || !sma || !atr) return std::nullopt;
        const double kc = kc_multiplier_ * *atr;
        const double squeeze = (*sma - kc <= bands->lower && *sma + kc >= bands->upper) ? 1.0 : 0.0;
        const double base = midpoint(*sma, midpoint(window_max(highs_), window_min(lows_)));
        // The deviations from base are fitted as they are, not centred on their own mean.
        const PositionFit::Offsets line = fit_.fit_about(bollinger_.window(), base);
        const double momentum = line.intercept + (n_ - 1.0) * line.slope;
        return std::array<double, 2>{squeeze, momentum};
    }

    std::uint64_t warmup_period() const { return bollinger_.length(); }

  private:
    TtmSqueeze(std::uint64_t n, double bb_multiplier, double kc_multiplier)
        : highs_(Window<double>::reserved(n)),
          lows_(Window<double>::reserved(n)),
          bollinger_(n, bb_multiplier),
          sma_(n),
          atr_(n),
          fit_(n),
          n_(static_cast<double>(n)),
          kc_multiplier_(kc_multiplier) {}

    Window<double> highs_;
    Window<double> lows_;
    BollingerCore bollinger_;  // its close window is also read by the momentum fit
    Sma sma_;
    AverageTrueRange atr_;
    PositionFit fit_;
    double n_;
    double kc_multiplier_;
};

}  // namespace tolvane
