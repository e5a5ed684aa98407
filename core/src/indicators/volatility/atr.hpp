// The true range, Wilder's average true range and the measures read straight off them.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "blocks/true_range.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The bar's true range against the previous close; the first bar gives high - low.
class TrueRange {
  public:
    static Expected<TrueRange> make() { return TrueRange(); }

    std::optional<double> update(const Bar& bar) { return series_.next(bar); }

    std::uint64_t warmup_period() const { return 1; }

  private:
    TrueRange() = default;
    TrueRangeSeries series_;
};

/// Wilder's average true range of `n` bars, from the n-th bar on.
class Atr {
  public:
    static Expected<Atr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Atr(n);
    }

    std::optional<double> update(const Bar& bar) { return atr_.update(bar); }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    explicit Atr(std::uint64_t n) : atr_(n) {}
    AverageTrueRange atr_;
};

/// The average true range as a percentage of the close; 0 when the close is exactly 0.
class Natr {
  public:
    static Expected<Natr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Natr(n);
    }

    std::optional<double> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        if (bar.close == 0.0) return 0.0;
        return *atr * 100.0 / bar.close;
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    explicit Natr(std::uint64_t n) : atr_(n) {}
    AverageTrueRange atr_;
};

/// The bar's range relative to its close, (high - low) / close; 0 when the close is exactly 0.
class HighLowRange {
  public:
    static Expected<HighLowRange> make() { return HighLowRange(); }

    std::optional<double> update(const Bar& bar) {
        if (bar.close == 0.0) return 0.0;
        return (bar.high - bar.low) / bar.close;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    HighLowRange() = default;
};

/// Each true range against an exponentially smoothed true range. The first bar only provides the
/// previous close; the next n true ranges seed the average with their mean (no value yet); from
/// then on each true range is divided by the average before this bar (0 when that average is not
/// positive), and the average then moves by alpha = 2 / (n + 1).
class VolatilityRatio {
  public:
    static Expected<VolatilityRatio> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return VolatilityRatio(n);
    }

    std::optional<double> update(const Bar& bar) {
        const bool first = !true_range_.has_previous();
        const double tr = true_range_.next(bar);
        if (first) return std::nullopt;
        if (!average_.seeded()) {
            average_.update(tr);
            return std::nullopt;
        }
        const double before = average_.value();
        const double ratio = before > 0.0 ? tr / before : 0.0;
        average_.update(tr);
        return ratio;
    }

    std::uint64_t warmup_period() const { return average_.length() + 2; }

  private:
    /// average (1 - alpha) + tr alpha, alpha = 2 / (n + 1), without a fused step.
    struct Step {
        explicit Step(std::uint64_t n)
            : alpha(2.0 / (static_cast<double>(n) + 1.0)), one_minus_alpha(1.0 - alpha) {}
        double next(double average, double tr) const { return average * one_minus_alpha + tr * alpha; }
        double alpha;
        double one_minus_alpha;
    };

    explicit VolatilityRatio(std::uint64_t n) : average_(n) {}

    SeededAverage<Step> average_;
    TrueRangeSeries true_range_;
};

}  // namespace tolvane
