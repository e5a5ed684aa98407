// Step trailing stop: a trailing stop that lives on a grid of `step`.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// The stop, from the first close. Below the close the grid level is floor((close - step) / step)
/// step, above it ceil((close + step) / step) step. It starts long at the level below. Long: a
/// close below the stop turns short at the level above, else the stop rises to the level below
/// when that is higher. Short mirrors it.
class StepTrailingStop {
  public:
    static Expected<StepTrailingStop> make(double step) {
        if (auto err = check_multiplier(step)) return *err;
        return StepTrailingStop(step);
    }

    std::optional<double> update(double close) {
        if (!started_) {
            started_ = true;
            stop_ = below(close);
        } else if (long_) {
            if (close < stop_) {
                long_ = false;
                stop_ = above(close);
            } else {
                stop_ = max_num(stop_, below(close));
            }
        } else if (close > stop_) {
            long_ = true;
            stop_ = below(close);
        } else {
            stop_ = min_num(stop_, above(close));
        }
        return stop_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit StepTrailingStop(double step) : step_(step) {}
    double below(double close) const { return std::floor((close - step_) / step_) * step_; }
    double above(double close) const { return std::ceil((close + step_) / step_) * step_; }
    double step_;
    double stop_ = 0.0;
    bool long_ = true;
    bool started_ = false;
};

}  // namespace tolvane
