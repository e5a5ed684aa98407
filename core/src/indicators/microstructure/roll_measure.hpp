// Roll measure: the effective spread implied by the negative serial covariance of price changes.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first trade only stores its price; each later one adds its price change to a window of
/// `period`. Once full, with m the window mean, c = sum over consecutive pairs of (d_k - m)(d_k+1 - m)
/// divided by period - 1, and the value is 2 sqrt(-c) when c < 0, else 0. Both the mean and the
/// autocovariance are taken afresh from the window, oldest first, at each trade. A step holding a print
/// whose price is not finite gives nothing and changes nothing (a NaN change in the window would
/// otherwise read as c >= 0, a plausible-looking 0).
class RollMeasure {
  public:
    static Expected<RollMeasure> make(std::uint64_t period) {
        if (period < 3) return IndicatorError::invalid_period("Roll measure needs period >= 3");
        if (auto err = check_bounded(period)) return *err;
        return RollMeasure(period);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        if (!prices_finite(trades)) return std::nullopt;
        for (const Trade& t : trades) {
            if (has_previous_) changes_.push(t.price - previous_);
            previous_ = t.price;
            has_previous_ = true;
        }
        if (!changes_.full()) return std::nullopt;
        return value();
    }

    std::uint64_t warmup_period() const { return changes_.capacity() + 1; }

  private:
    explicit RollMeasure(std::uint64_t period)
        : changes_(Window<double>::reserved(period)), period_(static_cast<double>(period)) {}

    double value() const {
        const double m = exact_sum(changes_) / period_;
        double c = 0.0;
        double before = changes_[0] - m;
        for (std::size_t k = 1; k < changes_.size(); ++k) {
            const double after = changes_[k] - m;
            c += before * after;
            before = after;
        }
        c /= period_ - 1.0;
        return c < 0.0 ? 2.0 * std::sqrt(-c) : 0.0;
    }

    Window<double> changes_;
    double period_;
    double previous_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
