// Yang-Zhang volatility: Rogers-Satchell plus the overnight gap, annualised, in percent.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volatility/rogers_satchell_volatility.hpp"
#include "inputs.hpp"

namespace tolvane {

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
