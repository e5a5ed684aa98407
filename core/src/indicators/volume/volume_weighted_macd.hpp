// MACD of two rolling volume-weighted averages of the close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/moving_averages/ema.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The close weighted by volume over the last n bars: running sums of c·v, v and c, each rebuilt
/// exactly every n updates; Σc·v / Σv when Σv > 0, else Σc / n, once n bars are held.
class RollingVolumeWeightedClose {
  public:
    explicit RollingVolumeWeightedClose(std::uint64_t n)
        : close_volume_(WindowSum::plain(n)), volume_(WindowSum::plain(n)), close_(WindowSum::plain(n)) {}

    std::optional<double> update(const Bar& bar) {
        close_volume_.push(bar.close * bar.volume);
        volume_.push(bar.volume);
        close_.push(bar.close);
        if (!close_.full()) return std::nullopt;
        const double v = volume_.sum();
        if (v > 0.0) return close_volume_.sum() / v;
        return close_.mean();
    }

  private:
    WindowSum close_volume_;
    WindowSum volume_;
    WindowSum close_;
};

/// macd = fast average - slow average of the volume-weighted close; signal = EMA of signal_period
/// over macd; outputs macd, signal and histogram = macd - signal once the signal is ready.
class VolumeWeightedMacd {
  public:
    static constexpr std::array<const char*, 3> outputs = {"macd", "signal", "histogram"};

    static Expected<VolumeWeightedMacd> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        if (fast == 0 || slow == 0 || signal == 0) return IndicatorError::period_zero();
        if (fast >= slow)
            return IndicatorError::invalid_period("fast period must be strictly less than slow period");
        if (auto err = check_bounded(fast)) return *err;
        if (auto err = check_bounded(slow)) return *err;
        if (auto err = check_bounded(signal)) return *err;
        return VolumeWeightedMacd(fast, slow, signal);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const std::optional<double> fast = fast_.update(bar);
        const std::optional<double> slow = slow_.update(bar);
        if (!fast || !slow) return std::nullopt;
        const double macd = *fast - *slow;
        const std::optional<double> signal = signal_.update(macd);
        if (!signal) return std::nullopt;
        return std::array<double, 3>{macd, *signal, macd - *signal};
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    VolumeWeightedMacd(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal)
        : fast_(fast), slow_(slow), signal_(signal), warmup_(slow + signal - 1) {}

    RollingVolumeWeightedClose fast_;
    RollingVolumeWeightedClose slow_;
    Ema signal_;
    std::uint64_t warmup_;
};

}  // namespace tolvane
