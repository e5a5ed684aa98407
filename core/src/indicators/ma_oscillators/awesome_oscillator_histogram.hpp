// The awesome oscillator minus its own value a fixed number of values back.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "indicators/ma_oscillators/awesome_oscillator.hpp"

namespace tolvane {

/// A window of lag + 1 AO values; once full, ao - (the AO lag values back). The lag has no upper
/// bound: a window longer than `MAX_PERIOD` is not reserved up front but grows with the data.
class AwesomeOscillatorHistogram {
  public:
    static Expected<AwesomeOscillatorHistogram> make(std::uint64_t fast, std::uint64_t slow,
                                                     std::uint64_t lag) {
        if (auto err = check_non_zero({fast, slow, lag})) return *err;
        if (fast >= slow)
            return IndicatorError::invalid_period(
                "AwesomeOscillatorHistogram fast must be strictly less than slow");
        if (auto err = check_all_bounded({fast, slow})) return *err;
        return AwesomeOscillatorHistogram(fast, slow, lag);
    }

    std::optional<double> update(const Bar& bar) {
        const auto ao = ao_.update(bar);
        if (!ao) return std::nullopt;
        values_.push(*ao);
        if (!values_.full()) return std::nullopt;
        return *ao - values_.oldest();
    }

    std::uint64_t warmup_period() const { return saturating_add(ao_.warmup_period(), lag_); }

  private:
    AwesomeOscillatorHistogram(std::uint64_t fast, std::uint64_t slow, std::uint64_t lag)
        : ao_(fast, slow), values_(Window<double>::for_length(saturating_add(lag, 1))), lag_(lag) {}
    AwesomeOscillator ao_;
    Window<double> values_;  // the current AO value and the lag values before it
    std::uint64_t lag_;
};

}  // namespace tolvane
