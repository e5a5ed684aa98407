// Moving-average envelope.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// Bands a fixed fraction pct above and below the Sma(n): upper = (1 + pct) sma, middle = sma,
/// lower = (1 - pct) sma. pct is a fraction (0.025 for 2.5 %) and is checked before n.
class MaEnvelope {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<MaEnvelope> make(std::uint64_t n, double pct) {
        if (auto err = check_multiplier(pct)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return MaEnvelope(n, pct);
    }

    std::optional<std::array<double, 3>> update(double x) {
        auto sma = sma_.update(x);
        if (!sma) return std::nullopt;
        return std::array<double, 3>{(1.0 + pct_) * *sma, *sma, (1.0 - pct_) * *sma};
    }

    std::uint64_t warmup_period() const { return sma_.warmup_period(); }

  private:
    MaEnvelope(std::uint64_t n, double pct) : sma_(n), pct_(pct) {}
    Sma sma_;
    double pct_;
};

}  // namespace tolvane
