// Conditional value at risk of the last n returns: the mean of the k smallest values of the window,
// k = floor(n (1 - confidence)) but at least 1, reported as a loss (its negation), and 0 when that
// mean is not a loss.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "error.hpp"
#include "indicators/risk/confidence_check.hpp"

namespace tolvane {

class ConditionalValueAtRisk {
  public:
    static Expected<ConditionalValueAtRisk> make(std::uint64_t n, double confidence) {
        if (auto err = check_period_at_least(n, 2, "conditional value-at-risk needs period >= 2")) {
            return *err;
        }
        if (auto err = check_confidence(confidence)) return *err;
        return ConditionalValueAtRisk(n, confidence);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        const auto sorted = window_.sorted();
        double total = 0.0;
        for (std::size_t i = 0; i < k_; ++i) total += sorted[i];
        return std::max(-(total / static_cast<double>(k_)), 0.0);
    }

    std::uint64_t warmup_period() const { return window_.capacity(); }

  private:
    ConditionalValueAtRisk(std::uint64_t n, double confidence) : window_(n), k_(tail_count(n, confidence)) {}

    /// floor(n (1 - confidence)), raised to 1; never above n since the confidence is above 0.
    static std::size_t tail_count(std::uint64_t n, double confidence) {
        const double k = std::floor(static_cast<double>(n) * (1.0 - confidence));
        return k < 1.0 ? 1 : static_cast<std::size_t>(k);
    }

    SortedWindow window_;
    std::size_t k_;
};

}  // namespace tolvane
