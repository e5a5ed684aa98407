// Ultimate oscillator (Williams): buying pressure against true range over three horizons.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// From the second bar on, with the previous close pc: bp = close - min(low, pc) and
/// tr = max(high, pc) - min(low, pc). Running sums of bp and tr over the last short, medium and long
/// bars give a1, a2, a3 = bp_sum / tr_sum (0.5 when a tr sum is exactly 0), and the value is
/// ((2 a2 + 4 a1) + a3) * 100 / 7 once the longest window is full. Each sum is recomputed exactly
/// from its bars every (its length) updates.
class UltimateOscillator {
  public:
    /// The lengths have no upper bound: the shared buffer grows with the bars it receives instead of
    /// reserving the longest length.
    static Expected<UltimateOscillator> make(std::uint64_t short_period, std::uint64_t medium_period,
                                             std::uint64_t long_period) {
        if (short_period == 0 || medium_period == 0 || long_period == 0) return IndicatorError::period_zero();
        return UltimateOscillator(short_period, medium_period, long_period);
    }

    std::optional<double> update(const Bar& bar) {
        if (!has_previous_) {
            previous_close_ = bar.close;
            has_previous_ = true;
            return std::nullopt;
        }
        const double low = std::min(bar.low, previous_close_);
        const Pressure p{bar.close - low, std::max(bar.high, previous_close_) - low};
        previous_close_ = bar.close;
        pressures_.push(p);
        for (Horizon& h : horizons_) h.take(pressures_, p);
        if (pressures_.size() < longest_) return std::nullopt;
        const double a1 = horizons_[0].ratio(4.0);
        const double a2 = horizons_[1].ratio(2.0);
        const double a3 = horizons_[2].ratio(1.0);
        return ((a2 + a1) + a3) * 100.0 / 7.0;
    }

    std::uint64_t warmup_period() const { return saturating_add(longest_, 1); }

  private:
    struct Pressure {
        double bp;
        double tr;
    };

    /// The bp and tr sums over the newest `length` pressures of the shared buffer.
    class Horizon {
      public:
        explicit Horizon(std::uint64_t length) : length_(length), bp_(length), tr_(length) {}

        /// Adds the newest pressure `p` (already in `buffer`) and drops the one that left the horizon.
        void take(const Window<Pressure>& buffer, const Pressure& p) {
            const std::size_t held = buffer.size();
            if (held > length_) {
                const Pressure& out = buffer[held - 1 - length_];
                bp_.replace(out.bp, p.bp);
                tr_.replace(out.tr, p.tr);
            } else {
                bp_.add(p.bp);
                tr_.add(p.tr);
            }
            if (bp_.tick()) bp_.reset_to(exact(buffer, [](const Pressure& q) { return q.bp; }));
            if (tr_.tick()) tr_.reset_to(exact(buffer, [](const Pressure& q) { return q.tr; }));
        }

        /// bp_sum / tr_sum times `weight`, or 0.5 times `weight` when the tr sum is exactly 0.
        double ratio(double weight) const {
            const double tr = tr_.value();
            return tr == 0.0 ? 0.5 * weight : bp_.value() / tr * weight;
        }

      private:
        /// The plain sum of one field over the newest `length` pressures, oldest first.
        template <typename Field>
        double exact(const Window<Pressure>& buffer, Field field) const {
            const std::size_t held = buffer.size();
            const std::size_t first = held > length_ ? held - length_ : 0;
            double s = 0.0;
            for (std::size_t i = first; i < held; ++i) s += field(buffer[i]);
            return s;
        }

        std::uint64_t length_;
        RunningSum bp_;
        RunningSum tr_;
    };

    UltimateOscillator(std::uint64_t short_period, std::uint64_t medium_period, std::uint64_t long_period)
        : longest_(std::max({short_period, medium_period, long_period})),
          pressures_(Window<Pressure>::for_length(saturating_add(longest_, 1))),
          horizons_{Horizon(short_period), Horizon(medium_period), Horizon(long_period)} {}

    std::uint64_t longest_;
    Window<Pressure> pressures_;  // the last longest + 1 pressures: the newest window and the one leaving
    std::array<Horizon, 3> horizons_;
    double previous_close_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
