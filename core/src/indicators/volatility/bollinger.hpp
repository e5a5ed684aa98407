// Bollinger bands and the measures derived from them: mean plus and minus a multiple of the
// population standard deviation of the last n closes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/rolling_moments.hpp"
#include "error.hpp"

namespace tolvane {

/// The checks shared by the Bollinger family: window length, then the multiplier.
inline std::optional<IndicatorError> check_period_and_multiplier(std::uint64_t n, double k) {
    if (auto err = check_window_length(n)) return err;
    return check_multiplier(k);
}

/// The bands of one full window: mean m and population deviation s give m + k s, m, m - k s.
struct BollingerLevels {
    double upper;
    double middle;
    double lower;
    double stddev;
};

/// The moments window and multiplier the Bollinger members share.
class BollingerCore {
  public:
    BollingerCore(std::uint64_t n, double k) : moments_(n), k_(k) {}

    /// Takes a close; the levels once the window is full.
    std::optional<BollingerLevels> update(double close) {
        moments_.push(close);
        if (!moments_.full()) return std::nullopt;
        const double m = moments_.mean();
        const double s = moments_.population_stddev();
        return BollingerLevels{m + k_ * s, m, m - k_ * s, s};
    }

    std::uint64_t length() const { return moments_.length(); }
    /// The closes of the window, oldest first.
    const Window<double>& window() const { return moments_.window(); }

  private:
    RollingMoments moments_;
    double k_;
};

/// `upper`, `middle`, `lower` and `stddev` of the last n closes; the primary value is `upper`.
class BollingerBands {
  public:
    static constexpr std::array<const char*, 4> outputs{"upper", "middle", "lower", "stddev"};

    static Expected<BollingerBands> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return BollingerBands(n, k);
    }

    std::optional<std::array<double, 4>> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        return std::array<double, 4>{b->upper, b->middle, b->lower, b->stddev};
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    BollingerBands(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

/// The band width relative to the middle, (upper - lower) / middle; 0 when the middle is exactly 0.
class BollingerBandwidth {
  public:
    static Expected<BollingerBandwidth> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return BollingerBandwidth(n, k);
    }

    std::optional<double> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        if (b->middle == 0.0) return 0.0;
        return (b->upper - b->lower) / b->middle;
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    BollingerBandwidth(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

/// Where the close lies between the bands, (close - lower) / (upper - lower); 0.5 when they coincide.
class PercentB {
  public:
    static Expected<PercentB> make(std::uint64_t n, double k) {
        if (auto err = check_period_and_multiplier(n, k)) return *err;
        return PercentB(n, k);
    }

    std::optional<double> update(double close) {
        auto b = core_.update(close);
        if (!b) return std::nullopt;
        if (b->upper == b->lower) return 0.5;
        return (close - b->lower) / (b->upper - b->lower);
    }

    std::uint64_t warmup_period() const { return core_.length(); }

  private:
    PercentB(std::uint64_t n, double k) : core_(n, k) {}
    BollingerCore core_;
};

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
