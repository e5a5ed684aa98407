// Exponential Hull moving average: the Hull construction with exponential averages.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/moving_averages/hull_core.hpp"

namespace tolvane {

/// The Hull construction with exponential averages; a non-finite raw value gives no value.
class Ehma {
  public:
    static Expected<Ehma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Ehma(n);
    }
    std::optional<double> update(double x) { return hull_.update(x); }
    std::uint64_t warmup_period() const { return hull_.warmup_period(); }

  private:
    explicit Ehma(std::uint64_t n) : hull_(n) {}
    hull::HullOf<EmaAverage, true> hull_;
};

}  // namespace tolvane
