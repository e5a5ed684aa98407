// Tail ratio of the last n returns: the window's 0.95 quantile over the magnitude of its 0.05
// quantile, and 0 when that lower quantile is 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "error.hpp"

namespace tolvane {

/// q95/|q05| of an ascending list, 0 when q05 is 0.
inline double tail_ratio_of_sorted(std::span<const double> sorted) {
    const double upper = quantile_of_sorted(sorted, 0.95);
    const double lower = quantile_of_sorted(sorted, 0.05);
    if (lower == 0.0) return 0.0;
    return upper / std::abs(lower);
}

class TailRatio {
  public:
    static Expected<TailRatio> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "tail ratio needs period >= 2")) return *err;
        return TailRatio(n);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        return tail_ratio_of_sorted(window_.sorted());
    }

    std::uint64_t warmup_period() const { return window_.capacity(); }

  private:
    explicit TailRatio(std::uint64_t n) : window_(n) {}
    SortedWindow window_;
};

}  // namespace tolvane
