// Decycler (Ehlers): the close minus its two-pole high-pass, leaving the trend.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "error.hpp"

namespace tolvane {

/// A value at every close; the close itself for the first two, while the high-pass is 0.
class Decycler {
  public:
    static Expected<Decycler> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Decycler(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        return x - hp_.next(x);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit Decycler(std::uint64_t n) : hp_(static_cast<double>(n)) {}
    TwoPoleHighpass hp_;
};

}  // namespace tolvane
