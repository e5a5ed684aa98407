// Gain-to-pain ratio of the last n returns: their sum over the sum of the losses (as magnitudes), 0
// when that sum is not above 0. Both sums are kept by plain add and subtract, never recomputed.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

class GainToPainRatio {
  public:
    static Expected<GainToPainRatio> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return GainToPainRatio(n);
    }

    std::optional<double> update(double x) {
        if (window_.full()) {
            const double old = window_.replace_oldest(x);
            sum_ = (sum_ - old) + x;
            losses_ = (losses_ - loss_of(old)) + loss_of(x);
        } else {
            window_.push(x);
            sum_ = sum_ + x;
            losses_ = losses_ + loss_of(x);
        }
        if (!window_.full()) return std::nullopt;
        return losses_ > 0.0 ? sum_ / losses_ : 0.0;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit GainToPainRatio(std::uint64_t n) : window_(Window<double>::reserved(n)), n_(n) {}
    static double loss_of(double x) { return x < 0.0 ? -x : 0.0; }
    Window<double> window_;
    std::uint64_t n_;
    double sum_ = 0.0;
    double losses_ = 0.0;
};

}  // namespace tolvane
