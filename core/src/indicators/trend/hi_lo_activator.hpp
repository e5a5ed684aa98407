// Gann HiLo activator: the mean low of the previous bar's window while long, the mean high while
// short.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/moving_averages/sma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `Sma`s of the highs (E) and lows (F) over `period`. The first full window only stores them. Each
/// later bar compares its close with the means stored on the previous bar: above E goes long, below
/// F goes short, otherwise the side holds (it starts long); the value is F while long and E while
/// short. The bar's own means are then stored.
class HiLoActivator {
  public:
    static Expected<HiLoActivator> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return HiLoActivator(period);
    }

    std::optional<double> update(const Bar& bar) {
        auto high_mean = highs_.update(bar.high);
        auto low_mean = lows_.update(bar.low);
        if (!high_mean) return std::nullopt;
        const bool had_means = has_means_;
        const double e = high_mean_;
        const double f = low_mean_;
        high_mean_ = *high_mean;
        low_mean_ = *low_mean;
        has_means_ = true;
        if (!had_means) return std::nullopt;
        if (bar.close > e)
            long_ = true;
        else if (bar.close < f)
            long_ = false;
        return long_ ? f : e;
    }

    std::uint64_t warmup_period() const { return highs_.warmup_period() + 1; }

  private:
    explicit HiLoActivator(std::uint64_t period) : highs_(period), lows_(period) {}
    Sma highs_;
    Sma lows_;
    double high_mean_ = 0.0;
    double low_mean_ = 0.0;
    bool has_means_ = false;
    bool long_ = true;
};

}  // namespace tolvane
