// Connors RSI: the mean of the RSI, the RSI of the up/down streak and the rank of the latest return.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// (rsi + streak_rsi + rank) / 3: Wilder's RSI of the close over rsi_period; the RSI over
/// streak_period of the streak (counting rising closes up from 1 and falling closes down from -1,
/// 0 on an unchanged close); and the share, times 100, of the last rank_period one-bar returns that
/// are strictly below the newest one. A close after a zero close adds no return.
class ConnorsRsi {
  public:
    static Expected<ConnorsRsi> make(std::uint64_t rsi_period, std::uint64_t streak_period,
                                     std::uint64_t rank_period) {
        if (auto err = check_window_length(rsi_period)) return *err;
        if (auto err = check_window_length(streak_period)) return *err;
        if (auto err = check_window_length(rank_period)) return *err;
        return ConnorsRsi(rsi_period, streak_period, rank_period);
    }

    std::optional<double> update(double x) {
        const auto rsi = rsi_.update(x);
        if (!has_previous_) {
            previous_ = x;
            has_previous_ = true;
            return std::nullopt;
        }
        if (x > previous_)
            streak_ = std::max(streak_, 0.0) + 1.0;
        else if (x < previous_)
            streak_ = std::min(streak_, 0.0) - 1.0;
        else
            streak_ = 0.0;
        const auto streak_rsi = streak_rsi_.update(streak_);
        if (previous_ != 0.0) returns_.push((x - previous_) / previous_);
        previous_ = x;
        if (!rsi || !streak_rsi || !returns_.full()) return std::nullopt;
        const double newest = returns_.newest();
        std::uint64_t below = 0;
        returns_.for_each([&](double r) { below += r < newest ? 1 : 0; });
        const double rank = static_cast<double>(below) * 100.0 / static_cast<double>(returns_.capacity());
        return (*rsi + *streak_rsi + rank) / 3.0;
    }

    std::uint64_t warmup_period() const {
        return std::max({rsi_.warmup_period(), streak_rsi_.warmup_period() + 1, returns_.capacity() + 1});
    }

  private:
    ConnorsRsi(std::uint64_t rsi_period, std::uint64_t streak_period, std::uint64_t rank_period)
        : rsi_(rsi_period), streak_rsi_(streak_period), returns_(Window<double>::reserved(rank_period)) {}
    RsiBlock rsi_;
    RsiBlock streak_rsi_;  // fed from the second close on
    Window<double> returns_;
    double streak_ = 0.0;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
