// Coppock curve: a weighted average of the sum of a long and a short rate of change.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "indicators/ma_oscillators/lagged_roc.hpp"
#include "indicators/moving_averages/wma.hpp"

namespace tolvane {

/// ROCs of the close over roc_long and roc_short; once both produce, their sum feeds `Wma`(wma).
class Coppock {
  public:
    static Expected<Coppock> make(std::uint64_t roc_long, std::uint64_t roc_short, std::uint64_t wma) {
        if (auto err = check_lengths({roc_long, roc_short, wma})) return *err;
        return Coppock(roc_long, roc_short, wma);
    }

    std::optional<double> update(double close) {
        const auto a = long_.update(close);
        const auto b = short_.update(close);
        if (!a || !b) return std::nullopt;
        const double sum = *a + *b;
        if (!std::isfinite(sum)) return std::nullopt;
        return wma_.update(sum);
    }

    std::uint64_t warmup_period() const {
        return std::max(long_.warmup_period(), short_.warmup_period()) + wma_.warmup_period() - 1;
    }

  private:
    Coppock(std::uint64_t roc_long, std::uint64_t roc_short, std::uint64_t wma)
        : long_(roc_long), short_(roc_short), wma_(wma) {}
    LaggedRoc long_;
    LaggedRoc short_;
    Wma wma_;
};

}  // namespace tolvane
