// Better volume: the bar's volume relative to the average volume less its range relative to the
// average range.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Windows of the last n volumes and ranges with purely incremental sums; once full,
/// volume / average volume - range / average range, each ratio 0 when its average is not positive.
class BetterVolume {
  public:
    static Expected<BetterVolume> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return BetterVolume(n);
    }

    explicit BetterVolume(std::uint64_t n)
        : volume_(WindowSum::incremental(n)), range_(WindowSum::incremental(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        const double range = bar.high - bar.low;
        volume_.push(bar.volume);
        range_.push(range);
        if (!volume_.full()) return std::nullopt;
        const double mean_volume = volume_.mean();
        const double mean_range = range_.mean();
        const double relative_volume = mean_volume > 0.0 ? bar.volume / mean_volume : 0.0;
        const double relative_range = mean_range > 0.0 ? range / mean_range : 0.0;
        return relative_volume - relative_range;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    WindowSum volume_;
    WindowSum range_;
    std::uint64_t n_;
};

}  // namespace tolvane
