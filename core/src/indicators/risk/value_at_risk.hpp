// Historical value at risk of the last n returns: the window's quantile at 1 - confidence, reported
// as a loss (its negation), and 0 when even that quantile is not a loss.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "error.hpp"
#include "indicators/risk/confidence_check.hpp"

namespace tolvane {

class ValueAtRisk {
  public:
    static Expected<ValueAtRisk> make(std::uint64_t n, double confidence) {
        if (auto err = check_period_at_least(n, 2, "value-at-risk needs period >= 2")) return *err;
        if (auto err = check_confidence(confidence)) return *err;
        return ValueAtRisk(n, confidence);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        return std::max(-quantile_of_sorted(window_.sorted(), 1.0 - confidence_), 0.0);
    }

    std::uint64_t warmup_period() const { return window_.capacity(); }

  private:
    ValueAtRisk(std::uint64_t n, double confidence) : window_(n), confidence_(confidence) {}
    SortedWindow window_;
    double confidence_;
};

}  // namespace tolvane
