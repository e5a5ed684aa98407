// Midpoint of the highest high and lowest low over the last n bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// midpoint(highest high, lowest low) over the last n bars, by a scan of the windows.
class MidPrice {
  public:
    static Expected<MidPrice> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return MidPrice(n);
    }

    std::optional<double> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (!highs_.full()) return std::nullopt;
        return midpoint(window_max(highs_), window_min(lows_));
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit MidPrice(std::uint64_t n)
        : highs_(Window<double>::reserved(n)), lows_(Window<double>::reserved(n)), n_(n) {}
    Window<double> highs_;
    Window<double> lows_;
    std::uint64_t n_;
};

}  // namespace tolvane
