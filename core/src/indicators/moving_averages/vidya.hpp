// Variable index dynamic average (Chande).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/chande_momentum.hpp"
#include "error.hpp"

namespace tolvane {

/// An exponential average whose alpha is 2 / (period + 1) scaled by |CMO| / 100, the Chande momentum
/// over cmo_period close-to-close moves.
class Vidya {
  public:
    static Expected<Vidya> make(std::uint64_t period, std::uint64_t cmo_period) {
        if (period == 0) return IndicatorError::period_zero();
        if (auto err = check_window_length(cmo_period)) return *err;
        return Vidya(period, cmo_period);
    }

    std::optional<double> update(double x) {
        const auto cmo = cmo_.update(x);
        if (!cmo) return std::nullopt;
        const double k = std::fabs(*cmo) / 100.0 * k0_;
        const double prev = has_value_ ? value_ : x;
        value_ = (1.0 - k) * prev + x * k;
        has_value_ = true;
        return value_;
    }

    std::uint64_t warmup_period() const { return cmo_.warmup_period(); }

  private:
    Vidya(std::uint64_t period, std::uint64_t cmo_period)
        : cmo_(cmo_period), k0_(2.0 / (static_cast<double>(period) + 1.0)) {}
    ChandeMomentum cmo_;
    double k0_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
