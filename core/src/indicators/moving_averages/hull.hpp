// Hull moving averages: Hma (from weighted averages) and Ehma (from exponential averages).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"
#include "indicators/moving_averages/wma.hpp"

namespace tolvane {

namespace hull {

/// n / 2, but 1 for n = 1.
inline std::uint64_t half_length(std::uint64_t n) {
    return n == 1 ? 1 : n / 2;
}

/// √n rounded to the nearest integer, halves away from zero, at least 1.
inline std::uint64_t root_length(std::uint64_t n) {
    const auto r = static_cast<std::uint64_t>(std::round(std::sqrt(static_cast<double>(n))));
    return r < 1 ? 1 : r;
}

/// Both Hull averages: two averages of the close (lengths n/2 and n) advanced on every close, and
/// once both produce, an average of length √n of 2 * half - full. `kCheckRaw` drops a non-finite
/// raw value instead of feeding it on.
template <typename Average, bool kCheckRaw>
class HullOf {
  public:
    explicit HullOf(std::uint64_t n)
        : half_(half_length(n)), full_(n), smooth_(root_length(n)), warmup_(n + root_length(n) - 1) {}

    std::optional<double> update(double x) {
        auto h = half_.update(x);
        auto f = full_.update(x);
        if (!h || !f) return std::nullopt;
        const double raw = 2.0 * *h - *f;
        if (kCheckRaw && !std::isfinite(raw)) return std::nullopt;
        return smooth_.update(raw);
    }

    std::uint64_t warmup_period() const { return warmup_; }

  private:
    Average half_;
    Average full_;
    Average smooth_;
    std::uint64_t warmup_;
};

}  // namespace hull

/// Hull moving average: Wma(√n) of 2 Wma(n/2) - Wma(n). First value after n + √n - 1 closes.
class Hma {
  public:
    static Expected<Hma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Hma(n);
    }
    std::optional<double> update(double x) { return hull_.update(x); }
    std::uint64_t warmup_period() const { return hull_.warmup_period(); }

  private:
    explicit Hma(std::uint64_t n) : hull_(n) {}
    hull::HullOf<Wma, false> hull_;
};

/// The Hull construction with exponential averages; a non-finite raw value gives no value.
class Ehma {
  public:
    static Expected<Ehma> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Ehma(n);
    }
    std::optional<double> update(double x) { return hull_.update(x); }
    std::uint64_t warmup_period() const { return hull_.warmup_period(); }

  private:
    explicit Ehma(std::uint64_t n) : hull_(n) {}
    hull::HullOf<EmaAverage, true> hull_;
};

}  // namespace tolvane
