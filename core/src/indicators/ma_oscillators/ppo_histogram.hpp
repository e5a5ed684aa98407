// PPO minus its exponential signal line.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "indicators/ma_oscillators/ppo.hpp"
#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// Each finite PPO value feeds `Ema`(signal); once that is seeded, ppo - signal_ema.
class PpoHistogram {
  public:
    static Expected<PpoHistogram> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal) {
        // The signal length is checked first, then the PPO's own rules.
        if (auto err = check_window_length(signal)) return *err;
        if (auto err = check_fast_slow(fast, slow, Ppo::kOrderText)) return *err;
        return PpoHistogram(fast, slow, signal);
    }

    std::optional<double> update(double close) {
        const auto ppo = ppo_.update(close);
        if (!ppo || !std::isfinite(*ppo)) return std::nullopt;
        const auto signal = signal_.update(*ppo);
        if (!signal) return std::nullopt;
        return *ppo - *signal;
    }

    std::uint64_t warmup_period() const { return ppo_.warmup_period() + signal_.warmup_period() - 1; }

  private:
    PpoHistogram(std::uint64_t fast, std::uint64_t slow, std::uint64_t signal)
        : ppo_(fast, slow), signal_(signal) {}
    Ppo ppo_;
    Ema signal_;
};

}  // namespace tolvane
