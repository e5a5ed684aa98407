// Quantitative qualitative estimation: a smoothed RSI with a trailing line at a multiple of its
// smoothed absolute change.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rsi.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// Wilder's RSI(rsi_period) feeds `Ema`(smoothing): rsi_ma. From the second rsi_ma on,
/// |rsi_ma - previous| feeds two chained `Ema`(2 rsi_period - 1): dar. With each dar the bands
/// rsi_ma -/+ dar * factor ratchet while rsi_ma stays on their side, the trend flips when rsi_ma
/// crosses the previous step's band, and the trailing line is the band of the trend.
class Qqe {
  public:
    static constexpr std::array<const char*, 2> outputs = {"rsi_ma", "trailing_line"};

    static Expected<Qqe> make(std::uint64_t rsi_period, std::uint64_t smoothing, double factor) {
        if (auto err = check_non_zero({rsi_period, smoothing})) return *err;
        if (!(std::isfinite(factor) && factor > 0.0))
            return IndicatorError::invalid_period("QQE factor must be a finite positive value");
        if (auto err = check_all_bounded({rsi_period, smoothing})) return *err;
        return Qqe(rsi_period, smoothing, factor);
    }

    std::optional<std::array<double, 2>> update(double close) {
        const auto rsi = rsi_.update(close);
        if (!rsi) return std::nullopt;
        const auto rsi_ma = smoothing_.update(*rsi);
        if (!rsi_ma) return std::nullopt;
        const double ma = *rsi_ma;
        const double previous_ma = previous_ma_;
        previous_ma_ = ma;
        if (!has_previous_ma_) {
            has_previous_ma_ = true;
            return std::nullopt;
        }
        const auto first = delta_.update(std::fabs(ma - previous_ma));
        if (!first) return std::nullopt;
        const auto dar = dar_.update(*first);
        if (!dar) return std::nullopt;

        const double new_long = ma - *dar * factor_;
        const double new_short = ma + *dar * factor_;
        if (!has_bands_) {
            has_bands_ = true;
            long_ = new_long;
            short_ = new_short;
            up_ = true;
        } else {
            // The trend compares with the previous step's bands, so it is decided before they move.
            if (previous_ma <= short_ && ma > short_)
                up_ = true;
            else if (previous_ma >= long_ && ma < long_)
                up_ = false;
            long_ = (long_ < ma && long_ < previous_ma) ? std::max(long_, new_long) : new_long;
            short_ = (short_ > ma && short_ > previous_ma) ? std::min(short_, new_short) : new_short;
        }
        return std::array<double, 2>{ma, up_ ? long_ : short_};
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    Qqe(std::uint64_t rsi_period, std::uint64_t smoothing, double factor)
        : rsi_(rsi_period),
          smoothing_(smoothing),
          delta_(2 * rsi_period - 1),
          dar_(2 * rsi_period - 1),
          factor_(factor),
          warmup_(rsi_period + smoothing + 2 * (2 * rsi_period - 1) - 1) {}
    RsiBlock rsi_;
    Ema smoothing_;
    Ema delta_;
    Ema dar_;
    double factor_;
    std::uint64_t warmup_;
    double previous_ma_ = 0.0;
    bool has_previous_ma_ = false;
    double long_ = 0.0;
    double short_ = 0.0;
    bool up_ = true;
    bool has_bands_ = false;
};

}  // namespace tolvane
