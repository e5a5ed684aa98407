// Chande's momentum oscillator and the window of up and down moves it sums.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/series_change.hpp"
#include "blocks/window.hpp"
#include "blocks/zero_streak.hpp"

namespace tolvane {

/// The last n (up, down) pairs with a running sum of each: the evicted pair is subtracted and the new
/// pair added. The sums are never recomputed, unless a `cadence` is given: then both are recomputed
/// exactly from the window, oldest first, every `cadence` updates. Between recomputations a sum whose
/// window holds only zeros may still carry a rounding residue of the values it evicted (5.6e-17
/// instead of 0), so the block also counts zeros and says exactly when the window holds none but
/// zeros (`all_zero`, `downs_all_zero`): a member's "sum is 0" guard asks that. `n` must be at least
/// 1; a window longer than MAX_PERIOD grows as it fills.
class UpDownSums {
  public:
    explicit UpDownSums(std::uint64_t n, std::uint64_t cadence = 0)
        : pairs_(Window<Pair>::for_length(n)), up_(cadence), down_(cadence), recomputed_(cadence != 0) {}

    void push(double up, double down) {
        if (pairs_.full()) {
            const Pair out = pairs_.replace_oldest({up, down});
            up_.replace(out.up, up);
            down_.replace(out.down, down);
        } else {
            up_.add(up);
            down_.add(down);
            pairs_.push({up, down});
        }
        both_zero_.push(up == 0.0 && down == 0.0);
        down_zero_.push(down == 0.0);
        if (recomputed_ && up_.tick()) {
            double u = 0.0;
            double d = 0.0;
            pairs_.for_each([&](const Pair& p) {
                u += p.up;
                d += p.down;
            });
            up_.reset_to(u);
            down_.reset_to(d);
        }
    }

    bool full() const { return pairs_.full(); }
    double up() const { return up_.value(); }
    double down() const { return down_.value(); }
    std::uint64_t length() const { return pairs_.capacity(); }
    /// Every pair of the (full) window is (0, 0).
    bool all_zero() const { return both_zero_.zeros_cover(length()); }
    /// Every down value of the (full) window is 0.
    bool downs_all_zero() const { return down_zero_.zeros_cover(length()); }

  private:
    struct Pair {
        double up;
        double down;
    };
    Window<Pair> pairs_;
    RunningSum up_;  // its counter says when both are recomputed
    RunningSum down_;
    ZeroStreak both_zero_;
    ZeroStreak down_zero_;
    bool recomputed_;
};

/// Chande momentum over n moves: the first input only sets the previous value; each later input x
/// gives up = max(x - previous, 0) and down = max(previous - x, 0) to a window of n pairs. Once n
/// pairs are held: (up_sum - down_sum) * 100 / (up_sum + down_sum), or 0 when that sum is 0 (a
/// window of zero moves, whatever residue the running sums hold, which would read as +-100). The
/// first value comes at input n + 1. `n` must be a valid window length.
class ChandeMomentum {
  public:
    explicit ChandeMomentum(std::uint64_t n) : moves_(n) {}

    std::optional<double> update(double x) {
        const auto change = changes_.next(x);
        if (!change) return std::nullopt;
        // max(0, -change) is max(previous - x, 0) to the bit: the two differ only in the sign of a
        // zero difference, which max(0, .) answers with +0 either way.
        moves_.push(std::max(*change, 0.0), std::max(0.0, -*change));
        if (!moves_.full()) return std::nullopt;
        if (moves_.all_zero()) return 0.0;
        const double up = moves_.up();
        const double down = moves_.down();
        const double total = up + down;
        return total == 0.0 ? 0.0 : (up - down) * 100.0 / total;
    }

    std::uint64_t warmup_period() const { return moves_.length() + 1; }

  private:
    SeriesChange changes_;
    UpDownSums moves_;
};

}  // namespace tolvane
