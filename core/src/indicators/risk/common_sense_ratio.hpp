// Common sense ratio of the last n returns: the tail ratio q95/|q05| times the profit factor
// Σgains/Σlosses; 0 when the window holds no losses or when q05 is 0.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "error.hpp"
#include "indicators/risk/tail_ratio.hpp"

namespace tolvane {

class CommonSenseRatio {
  public:
    static Expected<CommonSenseRatio> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "common sense ratio needs period >= 2")) return *err;
        return CommonSenseRatio(n);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        const auto sorted = window_.sorted();
        double gains = 0.0;
        double losses = 0.0;
        for (double v : sorted) {
            if (v > 0.0) gains += v;
            if (v < 0.0) losses += -v;
        }
        // Both guards give 0, and q05 == 0 is exactly when the tail ratio answers 0.
        if (losses == 0.0) return 0.0;
        return tail_ratio_of_sorted(sorted) * (gains / losses);
    }

    std::uint64_t warmup_period() const { return window_.capacity(); }

  private:
    explicit CommonSenseRatio(std::uint64_t n) : window_(n) {}
    SortedWindow window_;
};

}  // namespace tolvane
