// Midpoint of the highest and lowest close over the last n closes.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// midpoint(highest close, lowest close) over the last n closes, by a scan of the window.
class MidPoint {
  public:
    static Expected<MidPoint> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return MidPoint(n);
    }

    std::optional<double> update(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        return midpoint(window_max(closes_), window_min(closes_));
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit MidPoint(std::uint64_t n) : closes_(Window<double>::reserved(n)), n_(n) {}
    Window<double> closes_;
    std::uint64_t n_;
};

}  // namespace tolvane
