// Super smoother (Ehlers): the two-pole super smoother of the close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/ehlers_stages.hpp"
#include "error.hpp"

namespace tolvane {

/// A value at every close: the close itself until two previous outputs exist.
class SuperSmoother {
  public:
    static Expected<SuperSmoother> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return SuperSmoother(n);
    }

    std::optional<double> update(double x) {
        if (!std::isfinite(x)) return std::nullopt;
        return stage_.next(x);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit SuperSmoother(std::uint64_t n) : stage_(static_cast<double>(n)) {}
    SuperSmootherStage stage_;
};

}  // namespace tolvane
