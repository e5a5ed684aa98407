// Whether a window of the last n values is flat, known in constant time.
#pragma once

#include <algorithm>
#include <cstdint>

namespace tolvane {

/// The length of the newest run of equal values pushed, capped at n: the last n values are all equal
/// exactly when it reaches n. The running-sum members use it for their zero guards: when a window
/// turns flat, the sums still carry the rounding residue of the values that have left until the next
/// exact recomputation, so a variance of a few ulps instead of 0 would slip past the guard and the
/// ratios built on it (z-score, skewness, kurtosis, R^2) would be that residue's noise.
class FlatRun {
  public:
    explicit FlatRun(std::uint64_t n) : n_(n) {}

    /// Takes the next value; true when the last n values are all equal.
    bool push(double x) {
        run_ = run_ > 0 && x == last_ ? std::min(run_ + 1, n_) : 1;
        last_ = x;
        return run_ == n_;
    }

  private:
    std::uint64_t n_;
    std::uint64_t run_ = 0;
    double last_ = 0.0;
};

}  // namespace tolvane
