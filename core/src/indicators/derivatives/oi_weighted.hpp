// The mark price weighted by open interest since the first reading.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Running totals of mark_price * open_interest and of open_interest since the first reading; the
/// value is their ratio, or the current mark price while the open-interest total is 0. A reading whose
/// mark price or open interest is not finite is refused (no value, nothing changes): the totals never
/// forget, so a single NaN or infinity taken in would spoil every later value.
class OIWeighted {
  public:
    static Expected<OIWeighted> make() { return OIWeighted(); }

    std::optional<double> update(const DerivativesTick& t) {
        const double price = t.mark_price;
        const double oi = t.open_interest;
        if (!(std::isfinite(price) && std::isfinite(oi))) [[unlikely]]
            return std::nullopt;
        weighted_ = weighted_ + price * oi;
        oi_total_ = oi_total_ + oi;
        return oi_total_ == 0.0 ? price : weighted_ / oi_total_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    double weighted_ = 0.0;
    double oi_total_ = 0.0;
};

}  // namespace tolvane
