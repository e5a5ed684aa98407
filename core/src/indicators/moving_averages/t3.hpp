// Tillson's T3: six chained Emas of one length combined as a generalized Dema applied three times.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// Tillson's T3: six chained Emas combined as ((c2 e5 + c1 e6) + c3 e4) + c4 e3, the coefficients
/// being those of a generalized Dema applied three times with volume factor v. First value after
/// 6n - 5 closes.
class T3 {
  public:
    static Expected<T3> make(std::uint64_t n, double v) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(v) && v >= 0.0 && v <= 1.0))
            return IndicatorError::invalid_period("T3 volume factor must be a finite value in [0.0, 1.0]");
        return T3(n, v);
    }

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        const auto& s = *e;
        return ((c2_ * s[4] + c1_ * s[5]) + c3_ * s[3]) + c4_ * s[2];
    }

    std::uint64_t warmup_period() const { return 6 * n_ - 5; }

  private:
    T3(std::uint64_t n, double v) : chain_(n), n_(n) {
        const double v2 = v * v;
        const double v3 = v2 * v;
        c1_ = -v3;
        c2_ = 3.0 * v2 + 3.0 * v3;
        c3_ = (-6.0 * v2 - 3.0 * v) - 3.0 * v3;
        c4_ = ((1.0 + 3.0 * v) + v3) + 3.0 * v2;
    }
    Chain<EmaAverage, 6> chain_;  // each stage seeds on the one before; a non-finite stage gives no value
    std::uint64_t n_;
    double c1_ = 0.0, c2_ = 0.0, c3_ = 0.0, c4_ = 0.0;
};

}  // namespace tolvane
