// The shared body of Reflex and Trendflex (Ehlers): a super-smoothed close, a window of n + 1 of its
// values, and a sum over that window normalised by its own running mean square.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// `Rule::sum(window, n)` gives the member's sum over the full window (index 0 the oldest, n back).
/// Then ms = 0.96 ms + 0.04 (sum / n)^2 and value = (sum / n) / sqrt(ms), or 0 while ms is not above 0.
template <typename Rule>
class FlexOscillator {
  public:
    static Expected<FlexOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return FlexOscillator(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        window_.push(smoother_.next(x));
        if (!window_.full()) return std::nullopt;
        const double mean = Rule::sum(window_, n_) / static_cast<double>(n_);
        ms_ = 0.96 * ms_ + 0.04 * (mean * mean);
        if (!(ms_ > 0.0)) return 0.0;
        return mean / std::sqrt(ms_);
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    explicit FlexOscillator(std::uint64_t n)
        : n_(n), smoother_(static_cast<double>(n)), window_(Window<double>::reserved(n + 1)) {}
    std::uint64_t n_;
    SuperSmootherStage smoother_;
    Window<double> window_;
    double ms_ = 0.0;
};

}  // namespace tolvane
