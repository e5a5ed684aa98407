// Rolling percentile rank: where the newest close stands among the last n closes, in percent.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// (number of window values below x + 0.5 * number equal to x) / n * 100 for the newest close x,
/// the window including x itself. Counting needs no sort: one pass over the window.
class RollingPercentileRank {
  public:
    static Expected<RollingPercentileRank> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RollingPercentileRank(n);
    }

    std::optional<double> update(double close) {
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        std::uint64_t below = 0;
        std::uint64_t equal = 0;
        closes_.for_each([&](double x) {
            below += x < close ? 1 : 0;
            equal += x == close ? 1 : 0;
        });
        return (static_cast<double>(below) + 0.5 * static_cast<double>(equal)) / n_ * 100.0;
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit RollingPercentileRank(std::uint64_t n)
        : closes_(Window<double>::reserved(n)), n_(static_cast<double>(n)) {}
    Window<double> closes_;
    double n_;
};

}  // namespace tolvane
