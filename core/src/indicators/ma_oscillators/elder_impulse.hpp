// Elder's impulse system: whether an exponential average and the MACD histogram rise or fall together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "indicators/ma_oscillators/macd_indicator.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// `Ema`(ema_period) and MACD (fast, slow, signal) of the close. At each close where both exist the
/// pair (ema, histogram) is compared with the previous such pair: +1 when both are strictly greater,
/// -1 when both are strictly smaller, 0 otherwise. The first pair is only stored.
class ElderImpulse {
  public:
    static Expected<ElderImpulse> make(std::uint64_t ema_period, std::uint64_t fast, std::uint64_t slow,
                                       std::uint64_t signal) {
        if (auto err = check_window_length(ema_period)) return *err;
        if (auto err = MacdIndicator::check(fast, slow, signal)) return *err;
        return ElderImpulse(ema_period, fast, slow, signal);
    }

    std::optional<double> update(double close) {
        const auto ema = ema_.update(close);
        const auto macd = macd_.update(close);
        if (!ema || !macd) return std::nullopt;
        const double histogram = (*macd)[2];
        const double previous_ema = previous_ema_;
        const double previous_histogram = previous_histogram_;
        previous_ema_ = *ema;
        previous_histogram_ = histogram;
        if (!has_previous_) {
            has_previous_ = true;
            return std::nullopt;
        }
        if (*ema > previous_ema && histogram > previous_histogram) return 1.0;
        if (*ema < previous_ema && histogram < previous_histogram) return -1.0;
        return 0.0;
    }

    std::uint64_t warmup_period() const { return std::max(ema_.warmup_period(), macd_.warmup_period()) + 1; }

  private:
    ElderImpulse(std::uint64_t ema_period, std::uint64_t fast, std::uint64_t slow, std::uint64_t signal)
        : ema_(ema_period), macd_(fast, slow, signal) {}
    Ema ema_;
    MacdIndicator macd_;
    double previous_ema_ = 0.0;
    double previous_histogram_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
