// Volatility estimators built from the log returns ln(close / previous close) of positive closes.
// A close that is zero or negative has no log return: it yields no value and changes nothing, and
// the first accepted close is only stored.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/quantile.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/seeded_average.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The log return of each positive close against the previous one. `next` must only be given
/// positive closes; it answers nothing for the first.
class LogReturns {
  public:
    std::optional<double> next(double close) {
        const bool first = !has_previous_;
        const double previous = previous_;
        previous_ = close;
        has_previous_ = true;
        if (first) return std::nullopt;
        return std::log(close / previous);
    }

  private:
    double previous_ = 0.0;
    bool has_previous_ = false;
};

/// True for the closes these estimators accept: finite ones are guaranteed by the adapter, so only
/// the sign is left (NaN cannot arrive here).
inline bool positive_close(double close) {
    return close > 0.0;
}

/// sqrt(periods_per_year) * (sample deviation of the last n returns) * 100.
class HistoricalVolatility {
  public:
    static Expected<HistoricalVolatility> make(std::uint64_t n, std::uint64_t periods_per_year) {
        if (auto err = check_both_non_zero(n, periods_per_year)) return *err;
        if (n < 2) return IndicatorError::invalid_period("historical volatility period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return HistoricalVolatility(n, periods_per_year);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        moments_.push(*r);
        if (!moments_.full()) return std::nullopt;
        return annualise_ * std::sqrt(moments_.sample_variance()) * 100.0;
    }

    std::uint64_t warmup_period() const { return moments_.length() + 1; }

  private:
    HistoricalVolatility(std::uint64_t n, std::uint64_t periods_per_year)
        : moments_(n), annualise_(std::sqrt(static_cast<double>(periods_per_year))) {}
    LogReturns returns_;
    RollingMoments moments_;
    double annualise_;
};

/// sqrt of the sum of the last n squared returns, not annualised.
class RealizedVolatility {
  public:
    static Expected<RealizedVolatility> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return RealizedVolatility(n);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        squares_.push(*r * *r);
        if (!squares_.full()) return std::nullopt;
        return std::sqrt(std::max(squares_.sum(), 0.0));
    }

    std::uint64_t warmup_period() const { return squares_.window().capacity() + 1; }

  private:
    explicit RealizedVolatility(std::uint64_t n) : squares_(WindowSum::plain(n)) {}
    LogReturns returns_;
    WindowSum squares_;
};

/// pi/2 times the sum of |r_i * r_(i-1)| over the adjacent pairs of the last n returns (not divided
/// by the number of pairs). The pair sum runs beside the window: a new return adds its pair with the
/// newest held return, an evicted return takes its pair with the next-oldest with it, and the sum is
/// recomputed exactly from the window every n updates.
class BipowerVariation {
  public:
    static Expected<BipowerVariation> make(std::uint64_t n) {
        if (n == 0) return IndicatorError::period_zero();
        if (n < 2) return IndicatorError::invalid_period("bipower variation period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return BipowerVariation(n);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        const double entering = returns_window_.empty() ? 0.0 : std::fabs(*r * returns_window_.newest());
        if (returns_window_.full())
            pairs_.replace(std::fabs(returns_window_[1] * returns_window_[0]), entering);
        else if (!returns_window_.empty())
            pairs_.add(entering);
        returns_window_.push(*r);
        if (pairs_.tick()) pairs_.reset_to(exact_pair_sum());
        if (!returns_window_.full()) return std::nullopt;
        return std::max(pairs_.value(), 0.0) * 1.5707963267948966;
    }

    std::uint64_t warmup_period() const { return returns_window_.capacity() + 1; }

  private:
    explicit BipowerVariation(std::uint64_t n) : returns_window_(Window<double>::reserved(n)), pairs_(n) {}

    double exact_pair_sum() const {
        double sum = 0.0;
        for (std::size_t i = 1; i < returns_window_.size(); ++i)
            sum += std::fabs(returns_window_[i] * returns_window_[i - 1]);
        return sum;
    }

    LogReturns returns_;
    Window<double> returns_window_;
    RunningSum pairs_;
};

/// +1, -1 or 0: whether the new return lies more than threshold sample deviations above (or below)
/// the mean of the previous n returns; 0 when their variance is exactly 0. The return enters the
/// window only after it has been judged.
class JumpIndicator {
  public:
    static Expected<JumpIndicator> make(std::uint64_t n, double threshold) {
        if (n < 2) return IndicatorError::invalid_period("jump indicator needs period >= 2");
        if (auto err = check_bounded(n)) return *err;
        if (!(std::isfinite(threshold) && threshold > 0.0))
            return IndicatorError::invalid_parameter("jump indicator threshold must be finite and positive");
        return JumpIndicator(n, threshold);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        std::optional<double> value;
        if (moments_.full()) {
            const double v = moments_.sample_variance();
            if (v == 0.0) {
                value = 0.0;
            } else {
                const double d = *r - moments_.mean();
                const double limit = std::sqrt(v) * threshold_;
                value = d > limit ? 1.0 : (d < -limit ? -1.0 : 0.0);
            }
        }
        moments_.push(*r);
        return value;
    }

    std::uint64_t warmup_period() const { return moments_.length() + 2; }

  private:
    JumpIndicator(std::uint64_t n, double threshold) : moments_(n), threshold_(threshold) {}
    LogReturns returns_;
    RollingMoments moments_;
    double threshold_;
};

/// The square root of an exponentially weighted variance of returns: the first return sets it to
/// r^2, later ones to (1 - lambda) r r + variance * lambda.
class EwmaVolatility {
  public:
    static Expected<EwmaVolatility> make(double lambda) {
        if (!(lambda > 0.0 && lambda < 1.0))
            return IndicatorError::invalid_parameter(
                "EWMA volatility lambda must be in the open interval (0, 1)");
        return EwmaVolatility(lambda);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        if (has_variance_) {
            variance_ = (1.0 - lambda_) * *r * *r + variance_ * lambda_;
        } else {
            variance_ = *r * *r;
            has_variance_ = true;
        }
        return std::sqrt(std::max(variance_, 0.0));
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    explicit EwmaVolatility(double lambda) : lambda_(lambda) {}
    LogReturns returns_;
    double lambda_;
    double variance_ = 0.0;
    bool has_variance_ = false;
};

/// GARCH(1,1) conditional volatility: the long-run variance omega / (1 - alpha - beta) at the first
/// return, then (omega + alpha r_prev^2) + beta variance_prev, r_prev being the previous return.
class Garch11 {
  public:
    static Expected<Garch11> make(double omega, double alpha, double beta) {
        if (!(std::isfinite(omega) && std::isfinite(alpha) && std::isfinite(beta)))
            return IndicatorError::invalid_parameter("GARCH(1,1) parameters must be finite");
        if (!(omega > 0.0)) return IndicatorError::invalid_parameter("GARCH(1,1) omega must be > 0");
        if (!(alpha >= 0.0 && beta >= 0.0))
            return IndicatorError::invalid_parameter("GARCH(1,1) alpha and beta must be >= 0");
        if (!(alpha + beta < 1.0))
            return IndicatorError::invalid_parameter(
                "GARCH(1,1) requires alpha + beta < 1 (covariance stationarity)");
        return Garch11(omega, alpha, beta);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        if (has_variance_) {
            variance_ = (omega_ + alpha_ * previous_square_) + beta_ * variance_;
        } else {
            variance_ = long_run_;
            has_variance_ = true;
        }
        previous_square_ = *r * *r;
        return std::sqrt(variance_);
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    Garch11(double omega, double alpha, double beta)
        : omega_(omega), alpha_(alpha), beta_(beta), long_run_(omega / (1.0 - alpha - beta)) {}
    LogReturns returns_;
    double omega_;
    double alpha_;
    double beta_;
    double long_run_;
    double variance_ = 0.0;
    double previous_square_ = 0.0;
    bool has_variance_ = false;
};

/// The sample deviation of the last vov_window rolling sample deviations of vol_window returns.
class VolatilityOfVolatility {
  public:
    static Expected<VolatilityOfVolatility> make(std::uint64_t vol_window, std::uint64_t vov_window) {
        if (auto err = check_both_non_zero(vol_window, vov_window)) return *err;
        if (vol_window < 2 || vov_window < 2)
            return IndicatorError::invalid_period("vol-of-vol windows must both be >= 2");
        return VolatilityOfVolatility(vol_window, vov_window);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        auto r = returns_.next(close);
        if (!r) return std::nullopt;
        returns_window_.push(*r);
        if (!returns_window_.full()) return std::nullopt;
        deviations_.push(returns_window_.sample_stddev());
        if (!deviations_.full()) return std::nullopt;
        return deviations_.sample_stddev();
    }

    std::uint64_t warmup_period() const {
        return saturating_add(returns_window_.length(), deviations_.length());
    }

  private:
    VolatilityOfVolatility(std::uint64_t vol_window, std::uint64_t vov_window)
        : returns_window_(vol_window), deviations_(vov_window) {}
    LogReturns returns_;
    RollingMoments returns_window_;
    RollingMoments deviations_;
};

/// The current rolling volatility (sample deviation of the last `window` returns) against its own
/// last `lookback` values: `current`, `min`, `median`, `max`, and `percentile`, the share of the
/// history at or below the current value, in percent. A bar whose close is not positive changes
/// nothing and answers the last produced outputs again.
class VolatilityCone {
  public:
    static constexpr std::array<const char*, 5> outputs{"current", "min", "median", "max", "percentile"};

    static Expected<VolatilityCone> make(std::uint64_t window, std::uint64_t lookback) {
        if (auto err = check_both_non_zero(window, lookback)) return *err;
        if (window < 2 || lookback < 2)
            return IndicatorError::invalid_period("volatility cone window and lookback must both be >= 2");
        return VolatilityCone(window, lookback);
    }

    std::optional<std::array<double, 5>> update(const Bar& bar) {
        if (!positive_close(bar.close)) return last_;
        auto r = returns_.next(bar.close);
        if (!r) return std::nullopt;
        returns_window_.push(*r);
        if (!returns_window_.full()) return std::nullopt;
        const double current = returns_window_.sample_stddev();
        history_.push(current);
        if (!history_.full()) return std::nullopt;
        auto sorted = scratch_.sorted(history_);
        double at_or_below = 0.0;
        for (double v : sorted)
            if (v <= current) at_or_below += 1.0;
        const double lookback = static_cast<double>(sorted.size());
        last_ = std::array<double, 5>{current, sorted.front(), median_of_sorted(sorted), sorted.back(),
                                      at_or_below / lookback * 100.0};
        return last_;
    }

    std::uint64_t warmup_period() const {
        return saturating_add(returns_window_.length(), history_.capacity());
    }

  private:
    VolatilityCone(std::uint64_t window, std::uint64_t lookback)
        : returns_window_(window), history_(lookback) {}
    LogReturns returns_;
    RollingMoments returns_window_;
    Window<double> history_;
    SortScratch scratch_;
    std::optional<std::array<double, 5>> last_;
};

/// The relative volatility index: the population deviation of the last n closes, counted as "up"
/// on a rising close and "down" on a falling one, each Wilder-smoothed over n;
/// 100 * up / (up + down), or 50 when both averages are 0.
class RviVolatility {
  public:
    static Expected<RviVolatility> make(std::uint64_t n) {
        if (n == 0) return IndicatorError::period_zero();
        if (n < 2) return IndicatorError::invalid_period("RVI period must be >= 2");
        if (auto err = check_bounded(n)) return *err;
        return RviVolatility(n);
    }

    std::optional<double> update(double close) {
        const double previous = previous_close_;
        previous_close_ = close;
        moments_.push(close);
        if (!moments_.full()) return std::nullopt;
        const double s = moments_.population_stddev();
        auto up = up_.update(close > previous ? s : 0.0);
        auto down = down_.update(close < previous ? s : 0.0);
        if (!up || !down) return std::nullopt;
        const double total = *up + *down;
        if (total == 0.0) return 50.0;
        return 100.0 * *up / total;
    }

    std::uint64_t warmup_period() const { return 2 * moments_.length() - 1; }

  private:
    explicit RviVolatility(std::uint64_t n) : moments_(n), up_(n), down_(n) {}
    RollingMoments moments_;
    DividingWilderAverage up_;
    DividingWilderAverage down_;
    double previous_close_ = 0.0;  // the window is full only after the first close was stored here
};

}  // namespace tolvane
