// Average directional movement rating: the ADX now averaged with the ADX n - 1 bars earlier.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/trend/directional_movement.hpp"
#include "inputs.hpp"

namespace tolvane {

/// midpoint(ADX now, the oldest of the last n ADX values), once n ADX values are held (bar 3n - 1).
class Adxr {
  public:
    static Expected<Adxr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Adxr(n);
    }

    std::optional<double> update(const Bar& bar) {
        auto r = adx_.update(bar);
        if (!r) return std::nullopt;
        history_.push(r->adx);
        if (!history_.full()) return std::nullopt;
        return midpoint(r->adx, history_.oldest());
    }

    std::uint64_t warmup_period() const { return 3 * n_ - 1; }

  private:
    explicit Adxr(std::uint64_t n) : adx_(n), history_(Window<double>::reserved(n)), n_(n) {}
    AverageDirectionalIndex adx_;
    Window<double> history_;
    std::uint64_t n_;
};

}  // namespace tolvane
