// Accelerator oscillator: the awesome oscillator minus its simple average.
#pragma once

#include <cstdint>
#include <optional>

#include "indicators/ma_oscillators/awesome_oscillator.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// Each AO value feeds `Sma`(n); once that produces, ao - sma_of_ao.
class AcceleratorOscillator {
  public:
    static Expected<AcceleratorOscillator> make(std::uint64_t fast, std::uint64_t slow, std::uint64_t n) {
        // The AO rules for fast and slow, then n.
        if (auto err = check_fast_slow(fast, slow, AwesomeOscillator::kOrderText)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return AcceleratorOscillator(fast, slow, n);
    }

    std::optional<double> update(const Bar& bar) {
        const auto ao = ao_.update(bar);
        if (!ao) return std::nullopt;
        const auto average = sma_.update(*ao);
        if (!average) return std::nullopt;
        return *ao - *average;
    }

    std::uint64_t warmup_period() const { return ao_.warmup_period() + sma_.warmup_period() - 1; }

  private:
    AcceleratorOscillator(std::uint64_t fast, std::uint64_t slow, std::uint64_t n)
        : ao_(fast, slow), sma_(n) {}
    AwesomeOscillator ao_;
    Sma sma_;
};

}  // namespace tolvane
