// Realized spread: the effective spread of a print measured against the mid `horizon` prints later.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each trade enters a ring as (sign, price, mid of its step). Once the ring holds more than
/// `horizon` entries the oldest (s, p, m0) leaves and the value is s * 2 (p - mid) / m0 * 10000 with
/// the current mid. The step's value is that of its last trade; a step with an unusable mid, or
/// holding a print whose price is not finite, gives nothing and changes nothing (such a print would
/// otherwise take a place in the ring and shift the horizon of every later one).
class RealizedSpread {
  public:
    static Expected<RealizedSpread> make(std::uint64_t horizon) {
        if (auto err = check_window_length(horizon)) return *err;
        return RealizedSpread(horizon);
    }

    std::optional<double> update(std::span<const Trade> trades, const OrderBook* book, double close) {
        if (!prices_finite(trades)) return std::nullopt;
        const std::optional<double> mid = reference_mid(book, close);
        if (!mid) return std::nullopt;
        for (const Trade& t : trades) {
            const Entry entry{trade_sign(t), t.price, *mid};
            if (!pending_.full()) {
                pending_.push(entry);
                continue;
            }
            // Pushing onto a full ring of `horizon` is the moment it would hold horizon + 1 entries.
            const Entry old = pending_.replace_oldest(entry);
            value_ = old.sign * 2.0 * (old.price - *mid) / old.mid * 10000.0;
            has_value_ = true;
        }
        if (!has_value_) return std::nullopt;
        return value_;
    }

    std::uint64_t warmup_period() const { return saturating_add(pending_.capacity(), 1); }

  private:
    struct Entry {
        double sign;
        double price;
        double mid;
    };

    explicit RealizedSpread(std::uint64_t horizon) : pending_(Window<Entry>::reserved(horizon)) {}
    Window<Entry> pending_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
