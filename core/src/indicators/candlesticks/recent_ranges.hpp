// The range counters `LongLine` and `ShortLine`: the current bar's range against the average range of
// the five accepted bars before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/candlesticks/candle_geometry.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A ring of the last five ranges. `average_then_push` answers the mean of the five held ranges
/// (summed oldest first), taken before the new range replaces the oldest one, so the current bar is
/// not part of its own average; while fewer than five are held it only stores the range and answers
/// nothing.
class RecentRanges {
  public:
    static constexpr std::size_t kCount = 5;

    std::optional<double> average_then_push(double range) {
        if (!ranges_.full()) {
            ranges_.push(range);
            return std::nullopt;
        }
        const double average = exact_sum(ranges_) / static_cast<double>(kCount);
        ranges_.replace_oldest(range);
        return average;
    }

  private:
    Window<double> ranges_{kCount};  // grows to five on the first bars, then stays
};

/// From the sixth accepted bar on: when `Member::stands_out(R, A)` holds for the bar's range R and the
/// average A of the previous five, and |B| >= 0.5 * R, +1 if C > O and -1 otherwise (a flat bar
/// included); else 0. The warm-up reported is 5, though the first value comes on the sixth bar.
template <typename Member>
class RangeLine {
  public:
    static Expected<Member> make() { return Member{}; }

    std::optional<double> update(const Bar& bar) {
        const double r = bar_range(bar);
        const std::optional<double> average = ranges_.average_then_push(r);
        if (!average) return std::nullopt;
        const bool line = Member::stands_out(r, *average) & (body_length(bar) >= 0.5 * r);
        return signal(line & is_white(bar), line & !is_white(bar));
    }

    std::uint64_t warmup_period() const { return RecentRanges::kCount; }

  private:
    RecentRanges ranges_;
};

}  // namespace tolvane
