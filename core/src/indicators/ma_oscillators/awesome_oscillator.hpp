// Awesome oscillator: the fast simple average of the median price minus the slow one.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `Sma`(fast) - `Sma`(slow) of midpoint(high, low), both advanced on every bar.
class AwesomeOscillator {
  public:
    static constexpr const char* kOrderText = "AO fast period must be strictly less than slow";

    static Expected<AwesomeOscillator> make(std::uint64_t fast, std::uint64_t slow) {
        if (auto err = check_fast_slow(fast, slow, kOrderText)) return *err;
        return AwesomeOscillator(fast, slow);
    }

    /// For owners that have already checked the lengths.
    AwesomeOscillator(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    std::optional<double> update(const Bar& bar) {
        const double median = midpoint(bar.high, bar.low);
        const auto f = fast_.update(median);
        const auto s = slow_.update(median);
        if (!f || !s) return std::nullopt;
        return *f - *s;
    }

    std::uint64_t warmup_period() const { return slow_.warmup_period(); }

  private:
    Sma fast_;
    Sma slow_;
};

}  // namespace tolvane
