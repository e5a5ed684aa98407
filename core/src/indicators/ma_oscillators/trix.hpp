// TRIX: the one-step percent change of a triple exponential average of the close.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "indicators/moving_averages/ema.hpp"

namespace tolvane {

/// Three chained `Ema`(n) (a stage whose value is not finite stops that step); the first e3 is only
/// stored, each later one gives (e3 - previous) * 100 / previous, or 0 when previous is exactly 0.
class Trix {
  public:
    static Expected<Trix> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Trix(n);
    }

    std::optional<double> update(double close) {
        const auto e1 = e1_.update(close);
        if (!e1 || !std::isfinite(*e1)) return std::nullopt;
        const auto e2 = e2_.update(*e1);
        if (!e2 || !std::isfinite(*e2)) return std::nullopt;
        const auto e3 = e3_.update(*e2);
        if (!e3 || !std::isfinite(*e3)) return std::nullopt;
        const double previous = previous_;
        previous_ = *e3;
        if (!has_previous_) {
            has_previous_ = true;
            return std::nullopt;
        }
        if (previous == 0.0) return 0.0;
        return (*e3 - previous) * 100.0 / previous;
    }

    std::uint64_t warmup_period() const { return 3 * e1_.warmup_period() - 1; }

  private:
    explicit Trix(std::uint64_t n) : e1_(n), e2_(n), e3_(n) {}
    Ema e1_;
    Ema e2_;
    Ema e3_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
