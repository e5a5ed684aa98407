// Simple moving average over a ring of n reserved slots.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"

namespace tolvane {

/// Mean of the last n closes. The running sum is (sum - oldest) + x once the ring is full and is
/// recomputed exactly, oldest first, every 16n updates, which bounds its drift while keeping the
/// update constant time.
class Sma {
  public:
    static Expected<Sma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Sma(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Sma(std::uint64_t n) : sum_(WindowSum::sma_ring(n)), n_(n) {}

    /// `x` must be finite.
    std::optional<double> update(double x) {
        sum_.push(x);
        if (!sum_.full()) return std::nullopt;
        return sum_.mean();
    }

    std::uint64_t warmup_period() const { return n_; }
    std::uint64_t length() const { return n_; }

  private:
    WindowSum sum_;
    std::uint64_t n_;
};

}  // namespace tolvane
