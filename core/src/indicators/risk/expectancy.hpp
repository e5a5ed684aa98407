// Expectancy of the last n returns: their mean over the average loss (as a magnitude), 0 when the
// window holds no loss. The sums of the values and of the losses and the count of losses are kept
// by plain add and subtract and never recomputed.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

class Expectancy {
  public:
    static Expected<Expectancy> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Expectancy(n);
    }

    std::optional<double> update(double x) {
        if (window_.full()) {
            const double old = window_.replace_oldest(x);
            sum_ = sum_ - old;
            if (old < 0.0) {
                losses_ = losses_ - (-old);
                --loss_count_;
            }
        } else {
            window_.push(x);
        }
        sum_ = sum_ + x;
        if (x < 0.0) {
            losses_ = losses_ + (-x);
            ++loss_count_;
        }
        if (!window_.full()) return std::nullopt;
        if (loss_count_ == 0) return 0.0;
        const double mean = sum_ / n_real_;
        return mean / (losses_ / static_cast<double>(loss_count_));
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Expectancy(std::uint64_t n)
        : window_(Window<double>::reserved(n)), n_(n), n_real_(static_cast<double>(n)) {}
    Window<double> window_;
    std::uint64_t n_;
    double n_real_;
    double sum_ = 0.0;
    double losses_ = 0.0;
    std::uint64_t loss_count_ = 0;
};

}  // namespace tolvane
