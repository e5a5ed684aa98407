// The swing tracker that the chart, harmonic and Fibonacci members read: a 5 % zig-zag over bar highs
// and lows that remembers its last K confirmed swings.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/percent_zig_zag.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The reversal fraction of every member's tracker.
inline constexpr double kSwingThreshold = 0.05;

/// The last `K` swings of a 5 % zig-zag, oldest first (a confirmed swing past `K` drops the oldest).
/// Swings alternate between highs and lows.
template <std::size_t K>
class SwingTracker {
  public:
    SwingTracker() : legs_(kSwingThreshold) {}

    /// Steps one bar; true when the bar confirmed a swing.
    bool step(const Bar& bar) {
        const auto swing = legs_.step(bar.high, bar.low);
        if (!swing) return false;
        if (held_ == K) {
            // At most seven swings: moving them down costs less than a ring's index arithmetic.
            for (std::size_t i = 1; i < K; ++i) swings_[i - 1] = swings_[i];
            swings_[K - 1] = *swing;
        } else {
            swings_[held_++] = *swing;
        }
        return true;
    }

    std::size_t size() const { return held_; }
    bool full() const { return held_ == K; }
    /// The held swings, oldest first.
    std::span<const Swing> swings() const { return {swings_.data(), held_}; }
    /// The last `N` swings, oldest first; at least `N` must be held.
    template <std::size_t N>
    std::span<const Swing, N> last() const {
        return std::span<const Swing, N>(swings_.data() + held_ - N, N);
    }
    /// The index of the bar stepped last.
    std::uint64_t now() const { return legs_.bars() - 1; }

  private:
    PercentZigZag legs_;
    std::array<Swing, K> swings_{};
    std::size_t held_ = 0;
};

/// a ≈ b within the fraction f: |a - b| <= f max(|a|, |b|, the smallest normal real).
inline bool approx_within(double a, double b, double f) {
    constexpr double kSmallestNormal = 2.2250738585072014e-308;
    const double scale = std::fmax(std::fmax(std::fabs(a), std::fabs(b)), kSmallestNormal);
    return std::fabs(a - b) <= f * scale;
}

/// x in the closed interval [lo, hi]; a NaN ratio (a zero leg over a zero leg) is in none.
inline bool in_interval(double x, double lo, double hi) {
    return lo <= x && x <= hi;
}

/// Two leg lengths agree: |a - b| <= f max(a, b).
inline bool legs_agree(double a, double b, double f) {
    return std::fabs(a - b) <= f * std::fmax(a, b);
}

/// +1 when the swing is a low (a bullish pattern ends on a low), -1 when a high.
inline double bullish_if_low(const Swing& s) {
    return s.kind < 0.0 ? 1.0 : -1.0;
}

/// The last four swings as two highs and two lows, each pair oldest first.
struct HighsAndLows {
    double h1, h2, l1, l2;
};

inline HighsAndLows highs_and_lows(std::span<const Swing, 4> p) {
    if (p[3].kind > 0.0) return {p[1].price, p[3].price, p[0].price, p[2].price};
    return {p[0].price, p[2].price, p[1].price, p[3].price};
}

/// A pattern read on the last `Rule::kSwings` swings: no value while fewer are held; then a value
/// every bar, `Rule::value` of those swings on a bar that confirms a swing and 0 on any other.
template <typename Rule>
class SwingPattern {
  public:
    static constexpr std::size_t kSwings = Rule::kSwings;

    static Expected<SwingPattern> make() { return SwingPattern(); }

    std::optional<double> update(const Bar& bar) {
        const bool confirmed = tracker_.step(bar);
        if (!tracker_.full()) return std::nullopt;
        if (!confirmed) return 0.0;
        return Rule::value(tracker_.template last<kSwings>());
    }

    /// One bar per swing, and the first bar confirms none.
    std::uint64_t warmup_period() const { return kSwings + 1; }

  private:
    SwingPattern() = default;
    SwingTracker<kSwings> tracker_;
};

}  // namespace tolvane
