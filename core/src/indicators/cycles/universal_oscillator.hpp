// Universal oscillator (Ehlers): smoothed white noise normalised by its decaying peak.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "error.hpp"

namespace tolvane {

/// From the third close: w = (close - the close two back) * 0.5 feeds a super smoother (filt);
/// peak = max(|filt|, 0.991 peak); value = filt / peak clamped to [-1, 1], or 0 while peak is not
/// above 0.
class UniversalOscillator {
  public:
    static Expected<UniversalOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return UniversalOscillator(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        const double x2 = x2_;
        x2_ = x1_;
        x1_ = x;
        if (count_ < 2) {
            ++count_;
            return std::nullopt;
        }
        const double filt = smoother_.next((x - x2) * 0.5);
        peak_ = std::max(std::fabs(filt), 0.991 * peak_);
        if (!(peak_ > 0.0)) return 0.0;
        return std::clamp(filt / peak_, -1.0, 1.0);
    }

    std::uint64_t warmup_period() const { return 3; }

  private:
    explicit UniversalOscillator(std::uint64_t n) : smoother_(static_cast<double>(n)) {}
    SuperSmootherStage smoother_;
    double x1_ = 0.0;
    double x2_ = 0.0;
    double peak_ = 0.0;
    int count_ = 0;
};

}  // namespace tolvane
