// The stateless members that divide one reading of the tick by another: a basis of one price over
// another, and the ratios whose zero denominators answer 0. Each member header names its fields.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A field of the derivatives reading.
using TickField = double DerivativesTick::*;

/// (price - base) / base, the base unguarded: a zero base gives an infinite or NaN value, which the
/// environment's observation layer turns into 0.
template <TickField Price, TickField Base>
class TickBasis {
  public:
    static Expected<TickBasis> make() { return TickBasis(); }

    std::optional<double> update(const DerivativesTick& t) { return (t.*Price - t.*Base) / t.*Base; }

    std::uint64_t warmup_period() const { return 1; }
};

/// num / den, or 0 when den is exactly 0 (+0 or -0; a NaN den still divides).
template <TickField Num, TickField Den>
class TickRatio {
  public:
    static Expected<TickRatio> make() { return TickRatio(); }

    std::optional<double> update(const DerivativesTick& t) {
        const double den = t.*Den;
        return den == 0.0 ? 0.0 : t.*Num / den;
    }

    std::uint64_t warmup_period() const { return 1; }
};

/// num / (a + b) when that sum is above 0, else 0: a sum of volumes or positions that is empty,
/// negative or NaN has no meaningful ratio.
template <TickField Num, TickField A, TickField B>
class TickShareRatio {
  public:
    static Expected<TickShareRatio> make() { return TickShareRatio(); }

    std::optional<double> update(const DerivativesTick& t) {
        const double sum = t.*A + t.*B;
        return sum > 0.0 ? t.*Num / sum : 0.0;
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
