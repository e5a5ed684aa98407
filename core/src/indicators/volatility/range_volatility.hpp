// Volatility estimators built from each bar's own prices: Parkinson (high and low), Garman-Klass
// (adds open and close), Rogers-Satchell (drift-independent) and Yang-Zhang (adds the overnight
// gap). All are annualised by sqrt(periods_per_year) and given in percent.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volatility/return_volatility.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The Rogers-Satchell term ln(h/c) ln(h/o) + ln(l/c) ln(l/o), the first product fused.
inline double rogers_satchell_term(const Bar& bar) {
    return mul_add(std::log(bar.high / bar.close), std::log(bar.high / bar.open),
                   std::log(bar.low / bar.close) * std::log(bar.low / bar.open));
}

/// A per-bar term summed over the last n bars, with the estimator's scaling applied to the sum.
/// `Term` gives the bar's term; `Scale` turns (sum, n) into the variance estimate.
template <typename Derived>
class RangeEstimator {
  public:
    std::optional<double> update(const Bar& bar) {
        terms_.push(Derived::term(bar));
        if (!terms_.full()) return std::nullopt;
        return annualise_ * std::sqrt(std::max(Derived::variance(terms_.sum(), n_), 0.0)) * 100.0;
    }

    std::uint64_t warmup_period() const { return terms_.window().capacity(); }

  protected:
    RangeEstimator(std::uint64_t n, std::uint64_t periods_per_year)
        : terms_(WindowSum::plain(n)),
          n_(static_cast<double>(n)),
          annualise_(std::sqrt(static_cast<double>(periods_per_year))) {}

  private:
    WindowSum terms_;
    double n_;
    double annualise_;
};

/// Parkinson: the mean of ln(high / low)^2 scaled by the literal 0.3606737602222412 (close to
/// 1 / (4 ln 2), but used exactly as written).
class ParkinsonVolatility : public RangeEstimator<ParkinsonVolatility> {
  public:
    static Expected<ParkinsonVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return ParkinsonVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) {
        const double hl = std::log(bar.high / bar.low);
        return hl * hl;
    }
    static double variance(double sum, double n) { return sum * 0.3606737602222412 / n; }

  private:
    ParkinsonVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

/// Garman-Klass: the mean of 0.5 hl^2 - (2 ln 2 - 1) co^2 with hl = ln(high / low) and
/// co = ln(close / open).
class GarmanKlassVolatility : public RangeEstimator<GarmanKlassVolatility> {
  public:
    static Expected<GarmanKlassVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return GarmanKlassVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) {
        const double hl = std::log(bar.high / bar.low);
        const double co = std::log(bar.close / bar.open);
        return 0.5 * hl * hl + -0.3862943611198906 * co * co;
    }
    static double variance(double sum, double n) { return sum / n; }

  private:
    GarmanKlassVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

/// Rogers-Satchell: the mean of the Rogers-Satchell terms.
class RogersSatchellVolatility : public RangeEstimator<RogersSatchellVolatility> {
  public:
    static Expected<RogersSatchellVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        return RogersSatchellVolatility(n, periods_per_year);
    }
    static double term(const Bar& bar) { return rogers_satchell_term(bar); }
    static double variance(double sum, double n) { return sum / n; }

  private:
    RogersSatchellVolatility(std::uint64_t n, std::uint64_t ppy) : RangeEstimator(n, ppy) {}
};

/// Yang-Zhang: the overnight variance (sample variance of ln(open / previous close)) plus k times
/// the open-to-close variance plus (1 - k) times the Rogers-Satchell mean, with
/// k = 0.34 / (1.34 + (n + 1) / (n - 1)). The first bar only provides the previous close.
class YangZhangVolatility {
  public:
    static Expected<YangZhangVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        if (n < 2) return IndicatorError::invalid_period("Yang-Zhang period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return YangZhangVolatility(n, periods_per_year);
    }

    std::optional<double> update(const Bar& bar) {
        const bool first = !has_previous_;
        const double previous = previous_close_;
        previous_close_ = bar.close;
        has_previous_ = true;
        if (first) return std::nullopt;
        overnight_.push(std::log(bar.open / previous));
        open_close_.push(std::log(bar.close / bar.open));
        rogers_satchell_.push(rogers_satchell_term(bar));
        if (!overnight_.full()) return std::nullopt;
        const double var_o = overnight_.sample_variance();
        const double var_c = open_close_.sample_variance();
        const double var_rs = std::max(rogers_satchell_.sum() / n_, 0.0);
        const double variance = (1.0 - k_) * var_rs + (k_ * var_c + var_o);
        return annualise_ * std::sqrt(std::max(variance, 0.0)) * 100.0;
    }

    std::uint64_t warmup_period() const { return overnight_.length() + 1; }

  private:
    YangZhangVolatility(std::uint64_t n, std::uint64_t periods_per_year)
        : overnight_(n),
          open_close_(n),
          rogers_satchell_(WindowSum::plain(n)),
          n_(static_cast<double>(n)),
          k_(0.34 / (1.34 + (n_ + 1.0) / (n_ - 1.0))),
          annualise_(std::sqrt(static_cast<double>(periods_per_year))) {}

    RollingMoments overnight_;
    RollingMoments open_close_;
    WindowSum rogers_satchell_;
    double n_;
    double k_;
    double annualise_;
    double previous_close_ = 0.0;
    bool has_previous_ = false;
};

}  // namespace tolvane
