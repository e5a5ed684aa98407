// Hull moving average: Wma(√n) of 2 Wma(n/2) - Wma(n).
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/hull_core.hpp"
#include "indicators/moving_averages/wma.hpp"

namespace tolvane {

/// Hull moving average: Wma(√n) of 2 Wma(n/2) - Wma(n). First value after n + √n - 1 closes.
class Hma {
  public:
    static Expected<Hma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Hma(n);
    }
    std::optional<double> update(double x) { return hull_.update(x); }
    std::uint64_t warmup_period() const { return hull_.warmup_period(); }

  private:
    explicit Hma(std::uint64_t n) : hull_(n) {}
    hull::HullOf<Wma, false> hull_;
};

}  // namespace tolvane
