// Generalized Dema: e1 (v + 1) - e2 v from two chained Emas of one length, v the volume factor.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// e1 (v + 1) - e2 v, with v the volume factor in [0, 1] (v = 1 is Dema, v = 0 the plain Ema).
class GeneralizedDema {
  public:
    static Expected<GeneralizedDema> make(std::uint64_t n, double v) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(v) && v >= 0.0 && v <= 1.0))
            return IndicatorError::invalid_period("GD volume factor must be a finite value in [0.0, 1.0]");
        return GeneralizedDema(n, v);
    }

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return (*e)[0] * (v_ + 1.0) - (*e)[1] * v_;
    }

    std::uint64_t warmup_period() const { return 2 * n_ - 1; }

  private:
    GeneralizedDema(std::uint64_t n, double v) : chain_(n), n_(n), v_(v) {}
    Chain<EmaAverage, 2> chain_;  // each stage seeds on the one before; a non-finite stage gives no value
    std::uint64_t n_;
    double v_;
};

}  // namespace tolvane
