// Engle-Granger cointegration of the close with the reference over a window.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/pairs/normal_equations.hpp"

namespace tolvane {

/// The two Engle-Granger steps over the last n pairs: the hedge ratio beta (slope of the close on
/// the reference) with alpha = mean(x) - beta mean(y), the residuals e_i = x_i - (y_i beta + alpha)
/// of the window, and the t statistic of gamma in the augmented Dickey-Fuller regression of the
/// residuals' step on the previous residual and adf_lags previous steps (no constant, no trend).
/// Outputs `hedge_ratio`, `spread` (the newest residual) and `adf_stat` (0 when the fit fails).
class Cointegration {
  public:
    static constexpr std::array<const char*, 3> outputs{"hedge_ratio", "spread", "adf_stat"};

    static Expected<Cointegration> make(std::uint64_t period, std::uint64_t adf_lags) {
        // Held at 2^64 - 1 rather than wrapping, so that a huge adf_lags cannot pass as a small bound.
        if (period < saturating_add(saturating_add(adf_lags, adf_lags), 4))
            return IndicatorError::invalid_period("cointegration needs period >= 2*adf_lags + 4");
        // The period has no bound of its own; its window is reserved now, so it takes the bound of
        // every window length.
        if (auto err = check_bounded(period)) return *err;
        return Cointegration(period, adf_lags);
    }

    std::optional<std::array<double, 3>> update(double x, double y) {
        moments_.push(x, y);
        if (!moments_.full()) return std::nullopt;
        const PairStatistics s = moments_.statistics();
        const double beta = s.slope();
        const double alpha = s.mean_a - beta * s.mean_b;
        residuals_.clear();
        moments_.window().for_each(
            [&](const ValuePair& p) { residuals_.push_back(p.a - (p.b * beta + alpha)); });
        return std::array<double, 3>{beta, residuals_.back(), adf_stat()};
    }

    std::uint64_t warmup_period() const { return moments_.length(); }

  private:
    Cointegration(std::uint64_t period, std::uint64_t adf_lags)
        : moments_(period),
          row_(static_cast<std::size_t>(adf_lags) + 1),
          lags_(static_cast<std::size_t>(adf_lags)) {
        residuals_.reserve(static_cast<std::size_t>(period));
    }

    double adf_stat() {
        const std::size_t n = residuals_.size();
        const std::size_t k = lags_ + 1;
        if (k >= n || k >= n - k) return 0.0;
        const std::vector<double>& e = residuals_;
        // Row t: the step e_t - e_(t-1) on (e_(t-1), e_(t-1) - e_(t-2), ..., e_(t-p) - e_(t-p-1)).
        auto fill_row = [&](std::size_t t) {
            row_[0] = e[t - 1];
            for (std::size_t j = 1; j <= lags_; ++j) row_[j] = e[t - j] - e[t - j - 1];
            return e[t] - e[t - 1];
        };
        fit_.start(k);
        for (std::size_t t = k; t < n; ++t) fit_.add_row(fill_row(t), row_.data());
        if (!fit_.solve(coef_)) return 0.0;
        double ssr = 0.0;
        for (std::size_t t = k; t < n; ++t) {
            const double r = fill_row(t);
            double fitted = 0.0;
            for (std::size_t j = 0; j < k; ++j) fitted += row_[j] * coef_[j];
            ssr += (r - fitted) * (r - fitted);
        }
        const double sigma2 = ssr / static_cast<double>((n - k) - k);
        // The same matrix as the fit that just succeeded, so the same pivots: it cannot fail.
        if (!fit_.solve_unit(0, unit_solution_)) return 0.0;
        const double var_gamma = sigma2 * unit_solution_[0];
        if (!(var_gamma > 0.0)) return 0.0;
        return coef_[0] / std::sqrt(var_gamma);
    }

    PairedMoments moments_;
    std::vector<double> residuals_;  // of the window, oldest first
    std::vector<double> row_;        // the regressors of one row
    std::size_t lags_;
    NormalEquations fit_;
    std::vector<double> coef_;
    std::vector<double> unit_solution_;
};

}  // namespace tolvane
