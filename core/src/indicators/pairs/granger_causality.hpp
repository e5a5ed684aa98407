// The Granger F statistic of past references on the close over a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/normal_equations.hpp"

namespace tolvane {

/// Over the last n pairs, rows t = p ... n - 1 regress the close x_t on a constant and its own p
/// previous values (restricted), then also on the p previous references (unrestricted); the value
/// is F = ((SSR_r - SSR_u) / p) / (SSR_u / (n - p - (2p + 1))), held at 0 from below (a NaN F
/// gives 0), or 0 when either fit fails. A perfect unrestricted fit with SSR_r > 0 gives +inf.
class GrangerCausality {
  public:
    static Expected<GrangerCausality> make(std::uint64_t period, std::uint64_t lag) {
        if (lag == 0) return IndicatorError::invalid_period("granger causality needs lag >= 1");
        if (auto err = check_bounded(lag)) return *err;
        if (period < 3 * lag + 2)
            return IndicatorError::invalid_period("granger causality needs period >= 3*lag + 2");
        // The period has no bound of its own; its window is reserved now, so it takes the bound of
        // every window length.
        if (auto err = check_bounded(period)) return *err;
        return GrangerCausality(period, lag);
    }

    std::optional<double> update(double x, double y) {
        pairs_.push({x, y});
        if (!pairs_.full()) return std::nullopt;
        xs_.clear();
        ys_.clear();
        pairs_.for_each([&](const ValuePair& p) {
            xs_.push_back(p.a);
            ys_.push_back(p.b);
        });
        const std::size_t n = xs_.size();
        double ssr_r = 0.0;
        double ssr_u = 0.0;
        if (!fit(lag_ + 1, ssr_r) || !fit(2 * lag_ + 1, ssr_u)) return 0.0;
        const double p = static_cast<double>(lag_);
        const double f = ((ssr_r - ssr_u) / p) / (ssr_u / static_cast<double>(n - lag_ - (2 * lag_ + 1)));
        return f > 0.0 ? f : 0.0;
    }

    std::uint64_t warmup_period() const { return pairs_.capacity(); }

  private:
    GrangerCausality(std::uint64_t period, std::uint64_t lag)
        : pairs_(Window<ValuePair>::reserved(period)),
          row_(static_cast<std::size_t>(2 * lag + 1)),
          lag_(static_cast<std::size_t>(lag)) {
        xs_.reserve(static_cast<std::size_t>(period));
        ys_.reserve(static_cast<std::size_t>(period));
    }

    /// Fits x_t on the first k regressors of (1, x_(t-1) ... x_(t-p), y_(t-1) ... y_(t-p)) over the
    /// rows t = p ... n - 1 and sets its SSR; false when the fit fails.
    bool fit(std::size_t k, double& ssr) {
        const std::size_t n = xs_.size();
        auto fill_row = [&](std::size_t t) {
            row_[0] = 1.0;
            for (std::size_t j = 1; j <= lag_; ++j) row_[j] = xs_[t - j];
            for (std::size_t j = 1; j <= lag_ && lag_ + j < k; ++j) row_[lag_ + j] = ys_[t - j];
        };
        fit_.start(k);
        for (std::size_t t = lag_; t < n; ++t) {
            fill_row(t);
            fit_.add_row(xs_[t], row_.data());
        }
        if (!fit_.solve(coef_)) return false;
        ssr = 0.0;
        for (std::size_t t = lag_; t < n; ++t) {
            fill_row(t);
            double fitted = 0.0;
            for (std::size_t j = 0; j < k; ++j) fitted += row_[j] * coef_[j];
            ssr += (xs_[t] - fitted) * (xs_[t] - fitted);
        }
        return true;
    }

    Window<ValuePair> pairs_;
    std::vector<double> xs_;  // the window's closes, oldest first
    std::vector<double> ys_;  // its references
    std::vector<double> row_;
    std::size_t lag_;
    NormalEquations fit_;
    std::vector<double> coef_;
};

}  // namespace tolvane
