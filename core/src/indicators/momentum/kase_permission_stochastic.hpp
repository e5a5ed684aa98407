// Kase permission stochastic: a raw stochastic smoothed twice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/momentum/high_low_window.hpp"
#include "inputs.hpp"

namespace tolvane {

/// raw = (close - lowest low) * 100 / (highest high - lowest low) over the last n bars (50 unless the
/// highest high is above the lowest low); `fast` = `Ema`(smooth) of raw, `slow` = `Ema`(smooth) of
/// fast. A value is produced once `slow` exists.
class KasePermissionStochastic {
  public:
    static constexpr std::array<const char*, 2> outputs = {"fast", "slow"};

    static Expected<KasePermissionStochastic> make(std::uint64_t n, std::uint64_t smooth) {
        if (auto err = check_window_length(n)) return *err;
        if (auto err = check_window_length(smooth)) return *err;
        return KasePermissionStochastic(n, smooth);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        range_.push(bar);
        if (!range_.full()) return std::nullopt;
        const double hh = range_.highest();
        const double ll = range_.lowest();
        const double raw = hh > ll ? (bar.close - ll) * 100.0 / (hh - ll) : 50.0;
        return smoothing_.update(raw);
    }

    std::uint64_t warmup_period() const { return range_.length() + 2 * smooth_ - 2; }

  private:
    KasePermissionStochastic(std::uint64_t n, std::uint64_t smooth)
        : range_(n), smoothing_(smooth), smooth_(smooth) {}
    HighLowWindow range_;
    Chain<EmaAverage, 2> smoothing_;  // fast, then slow; a non-finite stage gives no value
    std::uint64_t smooth_;
};

}  // namespace tolvane
