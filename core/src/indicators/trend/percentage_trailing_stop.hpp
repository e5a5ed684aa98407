// Percentage trailing stop: a stop a fixed percentage of the close away, trailing on either side.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// The stop, from the first close; b = |close| * percentage / 100. It starts long at close - b.
/// Long: a close below the stop turns short at close + b, else the stop rises to max(stop,
/// close - b). Short mirrors it.
class PercentageTrailingStop {
  public:
    static Expected<PercentageTrailingStop> make(double percentage) {
        if (auto err = check_multiplier(percentage)) return *err;
        return PercentageTrailingStop(percentage);
    }

    std::optional<double> update(double close) {
        const double b = std::fabs(close) * percentage_ / 100.0;
        if (!started_) {
            started_ = true;
            stop_ = close - b;
        } else if (long_) {
            if (close < stop_) {
                long_ = false;
                stop_ = close + b;
            } else {
                stop_ = max_num(stop_, close - b);
            }
        } else if (close > stop_) {
            long_ = true;
            stop_ = close - b;
        } else {
            stop_ = min_num(stop_, close + b);
        }
        return stop_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit PercentageTrailingStop(double percentage) : percentage_(percentage) {}
    double percentage_;
    double stop_ = 0.0;
    bool long_ = true;
    bool started_ = false;
};

}  // namespace tolvane
