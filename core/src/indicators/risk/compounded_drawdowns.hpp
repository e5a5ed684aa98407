// The ratios of the mean of the last n returns to a measure of the drawdowns of the equity they
// compound: e_0 = 1, e_i = e_(i-1) (1 + x_i) in window order, the peak starting at 1 and raised by
// each e_i, and dd_i = (peak - e_i)/peak after that raise. The window is rescanned on every update;
// its mean comes from a running sum recomputed exactly every n updates.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Calls `f(dd_i)` for every return of the window, oldest first.
template <typename F>
void for_each_compounded_drawdown(const Window<double>& w, F&& f) {
    double equity = 1.0;
    double peak = 1.0;
    w.for_each([&](double x) {
        equity = equity * (1.0 + x);
        peak = std::max(peak, equity);
        f((peak - equity) / peak);
    });
}

/// `Rule::kTooShort` names the length rule; `Rule::value(mean, window)` gives the ratio.
template <typename Rule>
class CompoundedDrawdownRatio {
  public:
    static Expected<CompoundedDrawdownRatio> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, Rule::kTooShort)) return *err;
        return CompoundedDrawdownRatio(n);
    }

    std::optional<double> update(double x) {
        sum_.push(x);
        if (!sum_.full()) return std::nullopt;
        return Rule::value(sum_.mean(), sum_.window());
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit CompoundedDrawdownRatio(std::uint64_t n) : sum_(WindowSum::plain(n)), n_(n) {}
    WindowSum sum_;
    std::uint64_t n_;
};

}  // namespace tolvane
