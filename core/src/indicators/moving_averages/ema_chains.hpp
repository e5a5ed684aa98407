// Averages built from chained exponential averages of one length: Dema, Tema, T3 and GeneralizedDema.
// Stage k is the `EmaAverage` of stage k - 1's values, so it starts seeding at the first value the
// stage before produced; a stage producing a NaN or infinite value makes the whole update give no
// value (the stages before it have still advanced).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/chain.hpp"
#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// 2 e1 - e2: the Ema plus its own lag estimate. First value after 2n - 1 closes.
class Dema {
  public:
    static Expected<Dema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Dema(n);
    }
    explicit Dema(std::uint64_t n) : chain_(n), n_(n) {}

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return 2.0 * (*e)[0] - (*e)[1];
    }

    std::uint64_t warmup_period() const { return 2 * n_ - 1; }

  private:
    Chain<EmaAverage, 2> chain_;
    std::uint64_t n_;
};

/// (3 e1 - 3 e2) + e3. First value after 3n - 2 closes.
class Tema {
  public:
    static Expected<Tema> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Tema(n);
    }
    explicit Tema(std::uint64_t n) : chain_(n), n_(n) {}

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return (3.0 * (*e)[0] - 3.0 * (*e)[1]) + (*e)[2];
    }

    std::uint64_t warmup_period() const { return 3 * n_ - 2; }

  private:
    Chain<EmaAverage, 3> chain_;
    std::uint64_t n_;
};

/// e1 (v + 1) - e2 v, with v the volume factor in [0, 1] (v = 1 is Dema, v = 0 the plain Ema).
class GeneralizedDema {
  public:
    static Expected<GeneralizedDema> make(std::uint64_t n, double v) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(v) && v >= 0.0 && v <= 1.0))
            return IndicatorError::invalid_period("GD volume factor must be a finite value in [0.0, 1.0]");
        return GeneralizedDema(n, v);
    }

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        return (*e)[0] * (v_ + 1.0) - (*e)[1] * v_;
    }

    std::uint64_t warmup_period() const { return 2 * n_ - 1; }

  private:
    GeneralizedDema(std::uint64_t n, double v) : chain_(n), n_(n), v_(v) {}
    Chain<EmaAverage, 2> chain_;
    std::uint64_t n_;
    double v_;
};

/// Tillson's T3: six chained Emas combined as ((c2 e5 + c1 e6) + c3 e4) + c4 e3, the coefficients
/// being those of a generalized Dema applied three times with volume factor v. First value after
/// 6n - 5 closes.
class T3 {
  public:
    static Expected<T3> make(std::uint64_t n, double v) {
        if (auto err = check_window_length(n)) return *err;
        if (!(std::isfinite(v) && v >= 0.0 && v <= 1.0))
            return IndicatorError::invalid_period("T3 volume factor must be a finite value in [0.0, 1.0]");
        return T3(n, v);
    }

    std::optional<double> update(double x) {
        auto e = chain_.update(x);
        if (!e) return std::nullopt;
        const auto& s = *e;
        return ((c2_ * s[4] + c1_ * s[5]) + c3_ * s[3]) + c4_ * s[2];
    }

    std::uint64_t warmup_period() const { return 6 * n_ - 5; }

  private:
    T3(std::uint64_t n, double v) : chain_(n), n_(n) {
        const double v2 = v * v;
        const double v3 = v2 * v;
        c1_ = -v3;
        c2_ = 3.0 * v2 + 3.0 * v3;
        c3_ = (-6.0 * v2 - 3.0 * v) - 3.0 * v3;
        c4_ = ((1.0 + 3.0 * v) + v3) + 3.0 * v2;
    }
    Chain<EmaAverage, 6> chain_;
    std::uint64_t n_;
    double c1_ = 0.0, c2_ = 0.0, c3_ = 0.0, c4_ = 0.0;
};

}  // namespace tolvane
