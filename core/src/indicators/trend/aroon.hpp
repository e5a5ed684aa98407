// Aroon: how recently the highest high and the lowest low of the last n + 1 bars occurred.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `up` = 100 p_high / n and `down` = 100 p_low / n, where p is the position (0 oldest ... n newest)
/// of the highest high, resp. lowest low, in the last n + 1 bars; of equal extremes the newest wins.
/// The monotonic queues keep the newest of equal values at their front, which is that position.
class Aroon {
  public:
    static constexpr std::array<const char*, 2> outputs{"up", "down"};

    static Expected<Aroon> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Aroon(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Aroon(std::uint64_t n) : highs_(n + 1), lows_(n + 1), n_(n), n_real_(static_cast<double>(n)) {}

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        const std::uint64_t pushed = highs_.pushed();
        if (pushed <= n_) return std::nullopt;
        // The window's oldest bar has running position pushed - (n + 1).
        const std::uint64_t oldest = pushed - n_ - 1;
        const double up = static_cast<double>(highs_.position() - oldest) * 100.0 / n_real_;
        const double down = static_cast<double>(lows_.position() - oldest) * 100.0 / n_real_;
        return std::array<double, 2>{up, down};
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    MonotonicMax highs_;
    MonotonicMin lows_;
    std::uint64_t n_;
    double n_real_;
};

}  // namespace tolvane
