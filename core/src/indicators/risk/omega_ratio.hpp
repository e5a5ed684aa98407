// Omega ratio of the last n returns around a threshold: the summed excess above it (values at or
// above the threshold) over the summed shortfall below it. Without shortfall the ratio is +inf when
// there is an excess and 1 when there is neither.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

class OmegaRatio {
  public:
    static Expected<OmegaRatio> make(std::uint64_t n, double threshold) {
        if (auto err = check_window_length(n)) return *err;
        return OmegaRatio(n, threshold);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        double upside = 0.0;
        double downside = 0.0;
        window_.for_each([&](double v) {
            if (v >= threshold_) {
                upside += v - threshold_;
            } else {
                downside += threshold_ - v;
            }
        });
        if (downside == 0.0) return upside == 0.0 ? 1.0 : std::numeric_limits<double>::infinity();
        return upside / downside;
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    OmegaRatio(std::uint64_t n, double threshold)
        : window_(Window<double>::for_length(n)), n_(n), threshold_(threshold) {}
    Window<double> window_;
    std::uint64_t n_;
    double threshold_;
};

}  // namespace tolvane
