// Three-line break: the direction of a line-break chart over the last `lines` lines.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The direction (+1 up, -1 down) once one exists. The closes of the last `lines` lines are held;
/// the first bar's close is the first line, with no direction. While down, a close below the last
/// line adds a down line, else a close above the highest held line adds an up line (a reversal).
/// While up or with no direction, a close above the last line adds an up line, else a close below
/// the lowest held line adds a down line. A new line sets the direction.
class ThreeLineBreak {
  public:
    static Expected<ThreeLineBreak> make(std::uint64_t lines) {
        if (auto err = check_window_length(lines)) return *err;
        return ThreeLineBreak(lines);
    }

    std::optional<double> update(const Bar& bar) {
        const double close = bar.close;
        if (lines_.empty()) {
            lines_.push(close);
            return std::nullopt;
        }
        const double last = lines_.newest();
        if (direction_ < 0.0) {
            if (close < last)
                add(close, -1.0);
            else if (close > window_max(lines_))
                add(close, 1.0);
        } else {
            if (close > last)
                add(close, 1.0);
            else if (close < window_min(lines_))
                add(close, -1.0);
        }
        if (direction_ == 0.0) return std::nullopt;
        return direction_;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit ThreeLineBreak(std::uint64_t lines) : lines_(lines) {}
    void add(double close, double direction) {
        lines_.push(close);
        direction_ = direction;
    }
    Window<double> lines_;
    double direction_ = 0.0;  // 0 until the first line after the first bar
};

}  // namespace tolvane
