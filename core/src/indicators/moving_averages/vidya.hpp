// Variable index dynamic average (Chande).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// An exponential average whose alpha is 2 / (period + 1) scaled by |CMO| / 100, the Chande momentum
/// over cmo_period close-to-close moves. The up and down sums are running sums without recomputation.
class Vidya {
  public:
    static Expected<Vidya> make(std::uint64_t period, std::uint64_t cmo_period) {
        if (period == 0) return IndicatorError::period_zero();
        if (auto err = check_window_length(cmo_period)) return *err;
        return Vidya(period, cmo_period);
    }

    std::optional<double> update(double x) {
        if (!has_close_) {
            previous_close_ = x;
            has_close_ = true;
            return std::nullopt;
        }
        const Move move{std::max(x - previous_close_, 0.0), std::max(previous_close_ - x, 0.0)};
        previous_close_ = x;
        if (moves_.full()) {
            const Move out = moves_.replace_oldest(move);
            up_.replace(out.up, move.up);
            down_.replace(out.down, move.down);
        } else {
            up_.add(move.up);
            down_.add(move.down);
            moves_.push(move);
        }
        if (!moves_.full()) return std::nullopt;
        const double su = up_.value();
        const double sd = down_.value();
        const double denominator = su + sd;
        const double cmo = denominator == 0.0 ? 0.0 : (su - sd) * 100.0 / denominator;
        const double k = std::fabs(cmo) / 100.0 * k0_;
        const double prev = has_value_ ? value_ : x;
        value_ = (1.0 - k) * prev + x * k;
        has_value_ = true;
        return value_;
    }

    std::uint64_t warmup_period() const { return cmo_period_ + 1; }

  private:
    struct Move {
        double up;
        double down;
    };
    Vidya(std::uint64_t period, std::uint64_t cmo_period)
        : moves_(Window<Move>::reserved(cmo_period)),
          up_(0),
          down_(0),
          cmo_period_(cmo_period),
          k0_(2.0 / (static_cast<double>(period) + 1.0)) {}
    Window<Move> moves_;
    RunningSum up_;  // never recomputed: only add/replace are used
    RunningSum down_;
    std::uint64_t cmo_period_;
    double k0_;
    double previous_close_ = 0.0;
    bool has_close_ = false;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
