// How many inputs in a row have been zero: tells exactly whether a window of the last n inputs holds
// only zeros, which its running sum cannot (after evictions it may keep a rounding residue instead of
// an exact 0).
#pragma once

#include <cstdint>

namespace tolvane {

/// The number of zero inputs since the last non-zero one (held at 2^64 - 1). The last n inputs are all
/// zero exactly when `zeros_cover(n)`; a guard such as "0 when the window's sum is 0" asks this rather
/// than comparing a running sum with 0.
class ZeroStreak {
  public:
    void push(bool zero) {
        if (!zero) {
            streak_ = 0;
        } else if (streak_ != kHeld) {
            ++streak_;
        }
    }

    /// True when the last n inputs (n >= 1) were all zero.
    bool zeros_cover(std::uint64_t n) const { return streak_ >= n; }

  private:
    static constexpr std::uint64_t kHeld = ~std::uint64_t{0};
    std::uint64_t streak_ = 0;
};

}  // namespace tolvane
