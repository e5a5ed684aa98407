// Average directional index, published with the directional indicator pair it is built from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/trend/directional_movement.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `plus_di`, `minus_di`, `adx` once the ADX is ready (bar 2n). The primary value is +DI, the first
/// output, not the ADX.
class Adx {
  public:
    static constexpr std::array<const char*, 3> outputs{"plus_di", "minus_di", "adx"};

    static Expected<Adx> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Adx(n);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        auto r = adx_.update(bar);
        if (!r) return std::nullopt;
        return std::array<double, 3>{r->di.plus, r->di.minus, r->adx};
    }

    std::uint64_t warmup_period() const { return 2 * n_; }

  private:
    explicit Adx(std::uint64_t n) : adx_(n), n_(n) {}
    AverageDirectionalIndex adx_;
    std::uint64_t n_;
};

}  // namespace tolvane
