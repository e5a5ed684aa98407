// Triangular moving average: an Sma of an Sma.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// An Sma of length n - n/2 (the larger half) feeding an Sma of length n/2 + 1; the lengths add up
/// to n + 1, so the first value comes at the n-th close.
class Trima {
  public:
    static Expected<Trima> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Trima(n);
    }

    std::optional<double> update(double x) {
        auto inner = first_.update(x);
        if (!inner) return std::nullopt;
        return second_.update(*inner);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Trima(std::uint64_t n) : first_(n - n / 2), second_(n / 2 + 1), n_(n) {}
    Sma first_;
    Sma second_;
    std::uint64_t n_;
};

}  // namespace tolvane
