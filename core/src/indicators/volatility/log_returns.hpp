// The log returns ln(close / previous close) of positive closes, shared by the return volatility
// estimators. A close that is zero or negative has no log return: it yields no value and changes
// nothing, and the first accepted close is only stored.
#pragma once

#include <cmath>
#include <optional>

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

}  // namespace tolvane
