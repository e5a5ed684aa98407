// Pivot reversal: the close crossing the last confirmed pivot high or pivot low.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Over a window of left + right + 1 bars, the bar `right` bars before the newest is a pivot high
/// when its high is strictly above every other high of the window (a shared highest high confirms
/// nothing), and a pivot low likewise; the last pivot levels persist. Once the window is full, each
/// bar first takes any new pivot, then answers +1 when the close crosses above the pivot high
/// (previous close at or below it), -1 when it crosses below the pivot low (tested second, so it
/// wins), else 0. The previous close is every accepted bar's, also while the window fills.
///
/// The lengths have no upper bound: the windows grow with the bars and never reserve the length.
class PivotReversal {
  public:
    static Expected<PivotReversal> make(std::uint64_t left, std::uint64_t right) {
        if (auto err = check_both_non_zero(left, right)) return *err;
        return PivotReversal(left, right);
    }

    std::optional<double> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        const bool had_previous = has_previous_;
        const double previous_close = previous_close_;
        previous_close_ = bar.close;
        has_previous_ = true;
        if (!highs_.full()) return std::nullopt;
        const double h = highs_[left_];
        const double l = lows_[left_];
        bool pivot_high = true;
        bool pivot_low = true;
        for (std::size_t i = 0; i < highs_.size(); ++i) {
            if (i == left_) continue;
            if (!(h > highs_[i])) pivot_high = false;
            if (!(l < lows_[i])) pivot_low = false;
        }
        if (pivot_high) {
            pivot_high_ = h;
            has_pivot_high_ = true;
        }
        if (pivot_low) {
            pivot_low_ = l;
            has_pivot_low_ = true;
        }
        double value = 0.0;
        if (had_previous && has_pivot_high_ && bar.close > pivot_high_ && previous_close <= pivot_high_)
            value = 1.0;
        if (had_previous && has_pivot_low_ && bar.close < pivot_low_ && previous_close >= pivot_low_)
            value = -1.0;
        return value;
    }

    std::uint64_t warmup_period() const { return saturating_add(saturating_add(left_, right_), 1); }

  private:
    PivotReversal(std::uint64_t left, std::uint64_t right)
        : highs_(window_length(left, right)), lows_(window_length(left, right)), left_(left), right_(right) {}
    /// left + right + 1, held at the largest size instead of wrapping.
    static std::uint64_t window_length(std::uint64_t left, std::uint64_t right) {
        return saturating_add(saturating_add(left, right), 1);
    }
    Window<double> highs_;
    Window<double> lows_;
    std::uint64_t left_;
    std::uint64_t right_;
    double previous_close_ = 0.0;
    double pivot_high_ = 0.0;
    double pivot_low_ = 0.0;
    bool has_previous_ = false;
    bool has_pivot_high_ = false;
    bool has_pivot_low_ = false;
};

}  // namespace tolvane
