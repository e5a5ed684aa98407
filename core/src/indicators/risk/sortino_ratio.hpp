// Sortino ratio of the last n returns: the excess of their mean over a target, per unit of downside
// deviation sqrt(Σ(x - target)^2 / n) over the returns below the target (divided by the full count).
// The mean comes from a running sum recomputed exactly every n updates; the downside is rescanned.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"

namespace tolvane {

class SortinoRatio {
  public:
    static Expected<SortinoRatio> make(std::uint64_t n, double target) {
        if (auto err = check_period_at_least(n, 2, "sortino ratio needs period >= 2")) return *err;
        return SortinoRatio(n, target);
    }

    std::optional<double> update(double x) {
        sum_.push(x);
        if (!sum_.full()) return std::nullopt;
        double squares = 0.0;
        sum_.window().for_each([&](double v) {
            if (v < target_) {
                const double d = v - target_;
                squares += d * d;
            }
        });
        const double downside = std::sqrt(squares / n_real_);
        if (downside == 0.0) return 0.0;
        return (sum_.mean() - target_) / downside;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    SortinoRatio(std::uint64_t n, double target)
        : sum_(WindowSum::plain(n)), n_(n), n_real_(static_cast<double>(n)), target_(target) {}
    WindowSum sum_;
    std::uint64_t n_;
    double n_real_;
    double target_;
};

}  // namespace tolvane
