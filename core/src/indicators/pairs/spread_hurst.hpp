// A Hurst exponent of the spread from the growth of its mean squared displacement with the lag.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// Half the least-squares slope of ln msd(tau) on ln tau, tau = 1 ... floor(n / 4), over the last n
/// spreads s = x - y, where msd(tau) is the mean of (s_(j+tau) - s_j)^2 over the n - tau position
/// pairs tau apart; lags with msd 0 are left out. Clamped to [0, 1]; 0.5 with fewer than two points.
class SpreadHurst {
  public:
    static Expected<SpreadHurst> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 8, "spread Hurst needs period >= 8")) return *err;
        return SpreadHurst(n);
    }

    std::optional<double> update(double x, double y) {
        spreads_.push(x - y);
        if (!spreads_.full()) return std::nullopt;
        values_.clear();
        spreads_.for_each([&](double s) { values_.push_back(s); });
        const std::size_t n = values_.size();
        us_.clear();
        ws_.clear();
        for (std::size_t tau = 1; tau <= n / 4; ++tau) {
            double sum = 0.0;
            for (std::size_t j = 0; j + tau < n; ++j) {
                const double d = values_[j + tau] - values_[j];
                sum += d * d;
            }
            const double msd = sum / static_cast<double>(n - tau);
            if (msd > 0.0) {
                us_.push_back(std::log(static_cast<double>(tau)));
                ws_.push_back(std::log(msd));
            }
        }
        if (us_.size() < 2) return 0.5;
        const double count = static_cast<double>(us_.size());
        double su = 0.0, sw = 0.0;
        for (std::size_t k = 0; k < us_.size(); ++k) {
            su += us_[k];
            sw += ws_[k];
        }
        const double mu = su / count;
        const double mw = sw / count;
        double suw = 0.0, suu = 0.0;
        for (std::size_t k = 0; k < us_.size(); ++k) {
            const double du = us_[k] - mu;
            suw += du * (ws_[k] - mw);
            suu += du * du;
        }
        return std::clamp(suw / suu / 2.0, 0.0, 1.0);
    }

    std::uint64_t warmup_period() const { return spreads_.capacity(); }

  private:
    explicit SpreadHurst(std::uint64_t n) : spreads_(Window<double>::reserved(n)) {
        values_.reserve(static_cast<std::size_t>(n));
        us_.reserve(static_cast<std::size_t>(n / 4));
        ws_.reserve(static_cast<std::size_t>(n / 4));
    }

    Window<double> spreads_;
    std::vector<double> values_;
    std::vector<double> us_;  // ln tau of the lags kept
    std::vector<double> ws_;  // ln msd(tau) of the lags kept
};

}  // namespace tolvane
