// The Fibonacci tools: levels at fixed ratios of a span measured between swings, and the member shape
// they share (a swing tracker, no value until enough swings are held, then levels at every bar).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"
#include "inputs.hpp"

namespace tolvane {

/// base + x span for each ratio x, in the ratios' order.
template <std::size_t N>
std::array<double, N> fib_levels(double base, double span, const std::array<double, N>& ratios) {
    std::array<double, N> out{};
    for (std::size_t k = 0; k < N; ++k) out[k] = base + ratios[k] * span;
    return out;
}

/// base + x span scale for each ratio x (x span rounded first): the fan and arc lines, whose span is
/// scaled by where the current bar lies in time.
template <std::size_t N>
std::array<double, N> scaled_fib_levels(double base, double span, double scale,
                                        const std::array<double, N>& ratios) {
    std::array<double, N> out{};
    for (std::size_t k = 0; k < N; ++k) out[k] = base + ratios[k] * span * scale;
    return out;
}

/// The bars from swing `older` to swing `newer`, or to the current bar, as a real.
inline double bars_between(std::uint64_t older, std::uint64_t newer) {
    return static_cast<double>(newer - older);
}

/// The shape of a Fibonacci tool's rule: how many swings its tracker keeps, how many it needs before
/// the first value, its warm-up, and whether its levels move with the current bar's index.
template <std::size_t Capacity, std::size_t Needed, std::uint64_t Warmup, bool MovesWithTime>
struct ToolShape {
    static constexpr std::size_t kCapacity = Capacity;
    static constexpr std::size_t kNeeded = Needed;
    static constexpr std::uint64_t kWarmup = Warmup;
    static constexpr bool kMovesWithTime = MovesWithTime;
};

/// A Fibonacci tool: a tracker of `Rule::kCapacity` swings; no value until `Rule::kNeeded` swings are
/// held; then, at every bar, `Rule::levels` of the tracker. Levels that depend on the swings alone
/// (`Rule::kMovesWithTime` false) change only on a bar that confirms a swing, so they are computed
/// there and answered again on the bars in between.
template <typename Rule>
class SwingLevels {
  public:
    static constexpr auto outputs = Rule::outputs;
    using Levels = std::array<double, outputs.size()>;

    static Expected<SwingLevels> make() { return SwingLevels(); }

    std::optional<Levels> update(const Bar& bar) {
        const bool confirmed = tracker_.step(bar);
        if (tracker_.size() < Rule::kNeeded) return std::nullopt;
        if constexpr (Rule::kMovesWithTime) {
            return Rule::levels(tracker_);
        } else {
            // The swing count only grows on a confirming bar, so the first value comes on one too.
            if (confirmed) levels_ = Rule::levels(tracker_);
            return levels_;
        }
    }

    std::uint64_t warmup_period() const { return Rule::kWarmup; }

  private:
    SwingLevels() = default;
    SwingTracker<Rule::kCapacity> tracker_;
    Levels levels_{};
};

}  // namespace tolvane
