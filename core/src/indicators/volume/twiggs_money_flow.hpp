// Twiggs money flow: Wilder-smoothed true-range money flow over Wilder-smoothed volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Wilder's step in its increment form: (x - average) / n + average.
struct IncrementWilderStep {
    explicit IncrementWilderStep(std::uint64_t n) : n_real(static_cast<double>(n)) {}
    double next(double average, double x) const { return (x - average) / n_real + average; }
    double n_real;
};

/// The first bar stores its close. Afterwards, with the true high th = max(high, previous close)
/// and true low tl = min(low, previous close), ad = ((2 close - th) - tl) * volume / (th - tl), or
/// 0 when th - tl is not positive. ad and the volume each feed a Wilder average of n (mean of the
/// first n, then the increment step); value = ad average / volume average, or 0 when the volume
/// average is exactly 0.
class TwiggsMoneyFlow {
  public:
    static Expected<TwiggsMoneyFlow> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return TwiggsMoneyFlow(n);
    }

    explicit TwiggsMoneyFlow(std::uint64_t n) : flow_(n), volume_(n) {}

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double pc = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        const double th = bar.high > pc ? bar.high : pc;
        const double tl = bar.low < pc ? bar.low : pc;
        const double span = th - tl;
        const double ad = span > 0.0 ? ((2.0 * bar.close - th) - tl) * bar.volume / span : 0.0;
        const std::optional<double> flow = flow_.update(ad);
        const std::optional<double> volume = volume_.update(bar.volume);
        if (!flow || !volume) return std::nullopt;
        if (*volume == 0.0) return 0.0;
        return *flow / *volume;
    }

    std::uint64_t warmup_period() const { return flow_.length() + 1; }

  private:
    SeededAverage<IncrementWilderStep> flow_;
    SeededAverage<IncrementWilderStep> volume_;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
