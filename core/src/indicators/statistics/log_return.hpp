// Log return over n bars: ln(close / close n accepted closes earlier), of positive closes only.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/volatility/log_returns.hpp"

namespace tolvane {

/// A window of n + 1 positive closes; once full, ln(newest / oldest). A close that is zero or
/// negative has no logarithm: it yields no value and changes nothing.
class LogReturn {
  public:
    static Expected<LogReturn> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return LogReturn(n);
    }

    std::optional<double> update(double close) {
        if (!positive_close(close)) return std::nullopt;
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        return std::log(close / closes_.oldest());
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit LogReturn(std::uint64_t n) : closes_(Window<double>::reserved(n + 1)) {}
    Window<double> closes_;
};

}  // namespace tolvane
