// Sine-weighted moving average: half-sine weights over the last n closes, summed at every close.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/moving_averages/weighted_window.hpp"

namespace tolvane {

/// Weights sin((i + 1) π / (n + 1)), i = 0 for the oldest close: a half sine wave over the window.
class SineWeightedMa {
  public:
    static Expected<SineWeightedMa> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return SineWeightedMa(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        return weighted_window::dot(weights_, closes_) / weight_sum_;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit SineWeightedMa(std::uint64_t n) : closes_(Window<double>::reserved(n)), n_(n) {
        const double denominator = static_cast<double>(n) + 1.0;
        weights_.reserve(n);
        for (std::uint64_t i = 0; i < n; ++i) {
            const double w = std::sin(static_cast<double>(i + 1) * std::numbers::pi / denominator);
            weights_.push_back(w);
            weight_sum_ = weight_sum_ + w;
        }
    }
    Window<double> closes_;
    std::vector<double> weights_;
    double weight_sum_ = 0.0;
    std::uint64_t n_;
};

}  // namespace tolvane
