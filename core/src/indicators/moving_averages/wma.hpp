// Linearly weighted moving average with an incremental numerator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Weights 1 (oldest) to n (newest) over the last n closes, divided by n(n + 1)/2. Once the window is
/// full the numerator W and the plain sum T move in constant time: W' = (W - T) + n x and
/// T' = (T - oldest) + x, both from the old W and T. There is no periodic recomputation.
class Wma {
  public:
    static Expected<Wma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Wma(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Wma(std::uint64_t n)
        : window_(Window<double>::reserved(n)),
          n_(n),
          n_real_(static_cast<double>(n)),
          divisor_((1.0 + n_real_) * n_real_ * 0.5) {}

    /// `x` must be finite.
    std::optional<double> update(double x) {
        if (window_.full()) {
            const double oldest = window_.replace_oldest(x);
            numerator_ = (numerator_ - total_) + n_real_ * x;
            total_ = (total_ - oldest) + x;
            return numerator_ / divisor_;
        }
        window_.push(x);
        total_ = x + total_;
        if (!window_.full()) return std::nullopt;
        // The first full window: the numerator afresh, oldest first.
        double w = 0.0;
        std::size_t i = 0;
        window_.for_each([&](double v) { w = w + static_cast<double>(++i) * v; });
        numerator_ = w;
        return numerator_ / divisor_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    Window<double> window_;
    std::uint64_t n_;
    double n_real_;
    double divisor_;
    double total_ = 0.0;      // T: plain sum of the held closes
    double numerator_ = 0.0;  // W: sum of (i + 1) x_i, set once the window is first full
};

}  // namespace tolvane
