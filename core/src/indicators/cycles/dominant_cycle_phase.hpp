// The dominant-cycle phase machinery shared by HtDcPhase and HtTrendMode: the Hilbert pipeline to the
// smoothed period, a window of the last 50 smooth values, and the phase of those values over one
// dominant cycle.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "blocks/hilbert_cycle.hpp"
#include "blocks/window.hpp"

namespace tolvane {

class DominantCyclePhase {
  public:
    DominantCyclePhase() : smooths_(Window<double>::reserved(50)), terms_(2 * kTerms) {}

    /// Advances the pipeline on an accepted close; a smooth value enters the window at every close
    /// from the 7th.
    void next(double x) {
        cycle.next(x);
        if (cycle.closes >= 7) smooths_.push(cycle.smooth);
    }

    /// The cycle length in closes: floor(SP + 0.5), limited to the smooth values held, and 1 when it
    /// comes out 0.
    std::size_t cycle_length() const {
        std::size_t n = static_cast<std::size_t>(std::floor(cycle.smooth_period + 0.5));
        n = std::min(n, smooths_.size());
        return n == 0 ? 1 : n;
    }

    /// The phase in degrees: R and C are the sine and cosine sums of the newest n smooth values over
    /// one cycle of n; atan(R / C) in degrees + 90 while |C| > 0.001 (else 0 for R < 0 and 180
    /// otherwise), then + 360 / SP, + 180 when C < 0, and - 360 when above 315. Needs the period.
    double phase() {
        const std::size_t n = cycle_length();
        const double sp = cycle.smooth_period;
        double r = 0.0;
        double c = 0.0;
        const std::size_t newest = smooths_.size() - 1;
        const double* terms = terms_of(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double s = smooths_[newest - i];
            r += s * terms[2 * i];
            c += s * terms[2 * i + 1];
        }
        double phase;
        if (std::fabs(c) > 0.001)
            phase = std::atan(r / c) * 57.29577951308232 + 90.0;
        else
            phase = r < 0.0 ? 0.0 : 180.0;
        phase += 360.0 / sp;
        if (c < 0.0) phase += 180.0;
        if (phase > 315.0) phase -= 360.0;
        return phase;
    }

    /// The mean of the newest n smooth values, summed oldest to newest.
    double mean_of_newest(std::size_t n) const {
        double sum = 0.0;
        for (std::size_t i = smooths_.size() - n; i < smooths_.size(); ++i) sum += smooths_[i];
        return sum / static_cast<double>(n);
    }

    HilbertCycle cycle;

  private:
    static constexpr std::size_t kTerms = 50 * 51 / 2;  // i = 0 .. n - 1 for every n = 1 .. 50

    /// sin(2 pi i / n) and cos(2 pi i / n) for i = 0 .. n - 1, interleaved, computed the first time
    /// this instance meets the cycle length n: a cycle length changes slowly, so after the first
    /// few closes the sums read stored terms instead of evaluating up to 100 sines and cosines.
    const double* terms_of(std::size_t n) {
        double* row = terms_.data() + n * (n - 1);
        if (!ready_[n]) {
            for (std::size_t i = 0; i < n; ++i) {
                const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
                row[2 * i] = std::sin(angle);
                row[2 * i + 1] = std::cos(angle);
            }
            ready_[n] = true;
        }
        return row;
    }

    Window<double> smooths_;
    std::vector<double> terms_;
    std::array<bool, 51> ready_{};
};

}  // namespace tolvane
