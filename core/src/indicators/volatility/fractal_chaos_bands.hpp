// Fractal chaos bands: the last confirmed fractal high and fractal low.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `lower`: the last confirmed fractal high and low. Over a window of 2n + 1 bars, the
/// centre bar is a fractal high when its high is strictly above every other high in the window (a
/// shared highest high confirms nothing), and a fractal low likewise. Values come once both levels
/// exist.
class FractalChaosBands {
  public:
    static constexpr std::array<const char*, 2> outputs{"upper", "lower"};

    static Expected<FractalChaosBands> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return FractalChaosBands(n);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (highs_.full()) {
            const std::size_t centre = highs_.size() / 2;
            const double h = highs_[centre];
            const double l = lows_[centre];
            bool fractal_high = true;
            bool fractal_low = true;
            for (std::size_t i = 0; i < highs_.size(); ++i) {
                if (i == centre) continue;
                if (!(h > highs_[i])) fractal_high = false;
                if (!(l < lows_[i])) fractal_low = false;
            }
            if (fractal_high) {
                upper_ = h;
                has_upper_ = true;
            }
            if (fractal_low) {
                lower_ = l;
                has_lower_ = true;
            }
        }
        if (!has_upper_ || !has_lower_) return std::nullopt;
        return std::array<double, 2>{upper_, lower_};
    }

    std::uint64_t warmup_period() const { return highs_.capacity(); }

  private:
    explicit FractalChaosBands(std::uint64_t n)
        : highs_(Window<double>::reserved(2 * n + 1)), lows_(Window<double>::reserved(2 * n + 1)) {}
    Window<double> highs_;
    Window<double> lows_;
    double upper_ = 0.0;
    double lower_ = 0.0;
    bool has_upper_ = false;
    bool has_lower_ = false;
};

}  // namespace tolvane
