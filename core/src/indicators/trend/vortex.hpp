// Vortex indicator: upward and downward vortex movement over the true range of the last n bars.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/true_range_series.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `plus` = sum VM+ / sum TR and `minus` = sum VM- / sum TR over the last n bars after the first,
/// with VM+ = |high - previous low| and VM- = |low - previous high|; both 0 when sum TR is exactly 0.
/// The three sums are plain running sums (evicted term out, new term in), never recomputed.
class Vortex {
  public:
    static constexpr std::array<const char*, 2> outputs{"plus", "minus"};

    static Expected<Vortex> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Vortex(n);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const bool first = !true_range_.has_previous();
        const double tr = true_range_.next(bar);
        const Movement m{std::fabs(bar.high - previous_low_), std::fabs(bar.low - previous_high_), tr};
        previous_high_ = bar.high;
        previous_low_ = bar.low;
        if (first) return std::nullopt;
        if (window_.full()) {
            const Movement e = window_.replace_oldest(m);
            plus_.replace(e.plus, m.plus);
            minus_.replace(e.minus, m.minus);
            tr_.replace(e.tr, m.tr);
        } else {
            window_.push(m);
            plus_.add(m.plus);
            minus_.add(m.minus);
            tr_.add(m.tr);
            if (!window_.full()) return std::nullopt;
        }
        const double sum_tr = tr_.value();
        if (sum_tr == 0.0) return std::array<double, 2>{0.0, 0.0};
        return std::array<double, 2>{plus_.value() / sum_tr, minus_.value() / sum_tr};
    }

    std::uint64_t warmup_period() const { return window_.capacity() + 1; }

  private:
    struct Movement {
        double plus;
        double minus;
        double tr;
    };
    // Never recomputed: `tick` is never called.
    static constexpr std::uint64_t kNever = WindowSum::kNeverRecomputed;

    explicit Vortex(std::uint64_t n)
        : window_(Window<Movement>::reserved(n)), plus_(kNever), minus_(kNever), tr_(kNever) {}
    TrueRangeSeries true_range_;
    double previous_high_ = 0.0;
    double previous_low_ = 0.0;
    Window<Movement> window_;
    RunningSum plus_;
    RunningSum minus_;
    RunningSum tr_;
};

}  // namespace tolvane
