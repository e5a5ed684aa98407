// Murrey math lines: the range of the last `period` bars cut into eighths.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// With HH and LL the highest high and lowest low of the last `period` bars and v = (HH - LL) / 8:
/// mmk_8 = LL + k v for k = 8 down to 0. Values once `period` bars are held.
class MurreyMathLines {
  public:
    static constexpr std::array<const char*, 9> outputs{"mm8_8", "mm7_8", "mm6_8", "mm5_8", "mm4_8",
                                                        "mm3_8", "mm2_8", "mm1_8", "mm0_8"};

    static Expected<MurreyMathLines> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return MurreyMathLines(period);
    }

    std::optional<std::array<double, 9>> update(const Bar& bar) {
        // The extremes by blocks: the same values as a scan of the window at a constant cost per bar.
        const SlidingRange::Extremes e = range_.push(bar.high, bar.low);
        if (held_ < period_) ++held_;
        if (held_ < period_) return std::nullopt;
        const double v = (e.highest - e.lowest) / 8.0;
        std::array<double, 9> lines{};
        for (std::size_t k = 0; k <= 8; ++k) lines[8 - k] = e.lowest + static_cast<double>(k) * v;
        return lines;
    }

    std::uint64_t warmup_period() const { return period_; }

  private:
    explicit MurreyMathLines(std::uint64_t period) : range_(period), period_(period) {}
    SlidingRange range_;
    std::uint64_t period_;
    std::uint64_t held_ = 0;
};

}  // namespace tolvane
