// Renko trailing stop: one brick behind a brick level that moves in whole bricks.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"

namespace tolvane {

/// The stop, from the first close. It starts up with the level at the close (stop close - brick).
/// Up: a close more than a brick below the level turns down with the level at the close (stop
/// close + brick); otherwise the level rises by the whole bricks the close is above it, if any, and
/// the stop is level - brick. Down mirrors it.
class RenkoTrailingStop {
  public:
    static Expected<RenkoTrailingStop> make(double brick) {
        if (auto err = check_multiplier(brick)) return *err;
        return RenkoTrailingStop(brick);
    }

    std::optional<double> update(double close) {
        if (!started_) {
            started_ = true;
            level_ = close;
            return close - brick_;
        }
        if (up_) {
            if (close < level_ - brick_) {
                up_ = false;
                level_ = close;
                return close + brick_;
            }
            const double bricks = std::floor((close - level_) / brick_);
            if (bricks >= 1.0) level_ = level_ + bricks * brick_;
            return level_ - brick_;
        }
        if (close > level_ + brick_) {
            up_ = true;
            level_ = close;
            return close - brick_;
        }
        const double bricks = std::floor((level_ - close) / brick_);
        if (bricks >= 1.0) level_ = level_ - bricks * brick_;
        return level_ + brick_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit RenkoTrailingStop(double brick) : brick_(brick) {}
    double brick_;
    double level_ = 0.0;
    bool up_ = true;
    bool started_ = false;
};

}  // namespace tolvane
