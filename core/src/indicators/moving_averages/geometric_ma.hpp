// Geometric moving average.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"

namespace tolvane {

/// exp of the mean of ln(close) over the last n closes. Only positive closes have a logarithm: a
/// zero or negative close gives no value and leaves the state as it was.
class GeometricMa {
  public:
    static Expected<GeometricMa> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return GeometricMa(n);
    }

    std::optional<double> update(double x) {
        if (!(x > 0.0)) return std::nullopt;
        logs_.push(std::log(x));
        if (!logs_.full()) return std::nullopt;
        return std::exp(logs_.mean());
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit GeometricMa(std::uint64_t n) : logs_(WindowSum::plain(n)), n_(n) {}
    WindowSum logs_;  // running sum of the logs, recomputed exactly every n updates
    std::uint64_t n_;
};

}  // namespace tolvane
