// Andrews' pitchfork: a median line from a pivot through the midpoint of the next two, with parallels
// through those two.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/centre_pivot.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Pivots are the centre bars of a window of 2 period + 1 bars whose high is strictly above (a pivot
/// high) or low strictly below (a pivot low) every other bar's; a bar that is both or neither is
/// ignored. The last three pivots are kept alternating: a pivot of the newest one's kind replaces it
/// only when more extreme, and is dropped otherwise. With three pivots (t1, p1), (t2, p2), (t3, p3)
/// the median line runs from the first through the midpoint of the other two; `median` is that line
/// at the current bar, `upper` and `lower` add the larger and smaller offset of pivots 2 and 3 from
/// it.
class AndrewsPitchfork {
  public:
    static constexpr std::array<const char*, 3> outputs{"median", "upper", "lower"};

    static Expected<AndrewsPitchfork> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return AndrewsPitchfork(period);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        const std::uint64_t now = bars_++;
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!highs_.full()) return std::nullopt;
        const std::size_t centre = static_cast<std::size_t>(period_);
        const CentrePivot p = centre_pivot(highs_, lows_, centre);
        if (p.high != p.low) {
            take({now - period_, p.high ? highs_[centre] : lows_[centre], p.high ? 1.0 : -1.0});
        }
        if (held_ < 3) return std::nullopt;
        return lines(now);
    }

    std::uint64_t warmup_period() const { return 2 * period_ + 1; }

  private:
    struct Pivot {
        std::uint64_t index;
        double price;
        double kind;  // +1 high, -1 low
    };

    // The windows grow as they fill: a period near MAX_PERIOD would otherwise reserve its whole ring
    // for series that never reach it.
    explicit AndrewsPitchfork(std::uint64_t period)
        : highs_(2 * period + 1), lows_(2 * period + 1), period_(period) {}

    void take(const Pivot& p) {
        if (held_ > 0 && pivots_[held_ - 1].kind == p.kind) {
            Pivot& newest = pivots_[held_ - 1];
            const bool beyond = p.kind > 0.0 ? p.price > newest.price : p.price < newest.price;
            if (beyond) newest = p;
            return;
        }
        if (held_ == 3) {
            pivots_[0] = pivots_[1];
            pivots_[1] = pivots_[2];
            pivots_[2] = p;
            return;
        }
        pivots_[held_++] = p;
    }

    std::array<double, 3> lines(std::uint64_t now) const {
        const Pivot& a = pivots_[0];
        const Pivot& b = pivots_[1];
        const Pivot& c = pivots_[2];
        const double t1 = static_cast<double>(a.index);
        const double t2 = static_cast<double>(b.index);
        const double t3 = static_cast<double>(c.index);
        // The pivots' indices strictly increase, so the run to the midpoint is at least one bar.
        const double slope = (midpoint(b.price, c.price) - a.price) / (midpoint(t2, t3) - t1);
        const double median = a.price + slope * (static_cast<double>(now) - t1);
        const double e2 = b.price - (a.price + slope * (t2 - t1));
        const double e3 = c.price - (a.price + slope * (t3 - t1));
        return {median, median + max_num(e2, e3), median + min_num(e2, e3)};
    }

    Window<double> highs_;
    Window<double> lows_;
    std::uint64_t period_;
    std::uint64_t bars_ = 0;
    std::array<Pivot, 3> pivots_{};
    std::size_t held_ = 0;
};

}  // namespace tolvane
