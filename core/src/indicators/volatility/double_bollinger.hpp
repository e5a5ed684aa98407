// Double Bollinger bands: an inner and an outer pair of Bollinger bands from one mean and deviation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "error.hpp"
#include "indicators/volatility/bollinger_core.hpp"

namespace tolvane {

/// An inner and an outer pair of bands from one mean and deviation.
class DoubleBollinger {
  public:
    static constexpr std::array<const char*, 5> outputs{"upper_outer", "upper_inner", "middle", "lower_inner",
                                                        "lower_outer"};

    /// Checks the multipliers before the period, so a bad multiplier is reported first.
    static Expected<DoubleBollinger> make(std::uint64_t n, double k_inner, double k_outer) {
        if (auto err = check_multiplier(k_inner)) return *err;
        if (auto err = check_multiplier(k_outer)) return *err;
        if (!(k_outer > k_inner))
            return IndicatorError::invalid_period("double bollinger requires k_outer > k_inner");
        if (auto err = check_window_length(n)) return *err;
        return DoubleBollinger(n, k_inner, k_outer);
    }

    std::optional<std::array<double, 5>> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        const double m = b->middle;
        const double s = b->stddev;
        return std::array<double, 5>{b->upper, s * k_inner_ + m, m, m - s * k_inner_, b->lower};
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    DoubleBollinger(std::uint64_t n, double k_inner, double k_outer) : core_(n, k_outer), k_inner_(k_inner) {}
    BollingerCore core_;
    double k_inner_;
};

}  // namespace tolvane
