// Chande forecast oscillator: how far the close lies from its regression line, in percent.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/momentum/recent_fit.hpp"

namespace tolvane {

/// (close - fit) * 100 / close, fit being the least-squares line of the last n closes at the newest
/// close; 0 for a close of exactly 0.
class Cfo {
  public:
    static Expected<Cfo> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Cfo(n);
    }

    std::optional<double> update(double x) {
        const auto line = fit_.push(x);
        if (!line) return std::nullopt;
        return percent_off_fit(x, line->newest);
    }

    std::uint64_t warmup_period() const { return fit_.length(); }

  private:
    explicit Cfo(std::uint64_t n) : fit_(n) {}
    RecentFit fit_;
};

}  // namespace tolvane
