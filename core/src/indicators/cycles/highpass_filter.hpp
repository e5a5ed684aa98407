// High-pass filter (Ehlers): the two-pole high-pass of the close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "error.hpp"

namespace tolvane {

/// A value at every close, 0 for the first two.
class HighpassFilter {
  public:
    static Expected<HighpassFilter> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return HighpassFilter(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        return hp_.next(x);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit HighpassFilter(std::uint64_t n) : hp_(static_cast<double>(n)) {}
    TwoPoleHighpass hp_;
};

}  // namespace tolvane
