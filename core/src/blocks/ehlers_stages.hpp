// Recursive filter stages of the cycle filters: the one- and two-pole high-pass filters and the
// two-pole super smoother. Each stage keeps its previous inputs and outputs with flags saying whether
// they exist yet, and takes its coefficients once from the length.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "blocks/numeric.hpp"

namespace tolvane {

/// alpha = (cos w + sin w - 1) / cos w, the high-pass coefficient for the angle w in radians.
inline double highpass_alpha(double w) {
    return (std::cos(w) + std::sin(w) - 1.0) / std::cos(w);
}

/// One-pole high-pass: hp = (1 - alpha) hp1 + (x - x1) (1 - 0.5 alpha), 0 on the first input.
/// The angle for length L is 2 pi / L.
class OnePoleHighpass {
  public:
    explicit OnePoleHighpass(double length) : alpha_(highpass_alpha(2.0 * std::numbers::pi / length)) {}

    /// A filter with its alpha given directly (members with a fixed length carry it as a constant).
    static OnePoleHighpass with_alpha(double alpha) {
        OnePoleHighpass f(1.0);
        f.alpha_ = alpha;
        return f;
    }

    double next(double x) {
        double hp = 0.0;
        if (started_) hp = (1.0 - alpha_) * hp1_ + (x - x1_) * (1.0 - 0.5 * alpha_);
        started_ = true;
        x1_ = x;
        hp1_ = hp;
        return hp;
    }

  private:
    double alpha_;
    double x1_ = 0.0;
    double hp1_ = 0.0;
    bool started_ = false;
};

/// Two-pole high-pass: hp = (x - 2 x1 + x2) (1 - 0.5 alpha)^2 + 2 (1 - alpha) hp1 - (1 - alpha)^2 hp2,
/// 0 while two previous inputs do not exist. The angle for length L is 0.707 * 2 pi / L.
class TwoPoleHighpass {
  public:
    explicit TwoPoleHighpass(double length) {
        const double alpha = highpass_alpha(4.442212012175967 / length);
        const double half = 1.0 - 0.5 * alpha;
        const double one = 1.0 - alpha;
        k0_ = half * half;
        k1_ = 2.0 * one;
        k2_ = one * one;
    }

    double next(double x) {
        double hp = 0.0;
        if (count_ >= 2)
            hp = (x - 2.0 * x1_ + x2_) * k0_ + k1_ * hp1_ - k2_ * hp2_;
        else
            ++count_;
        x2_ = x1_;
        x1_ = x;
        hp2_ = hp1_;
        hp1_ = hp;
        return hp;
    }

  private:
    double k0_ = 0.0;
    double k1_ = 0.0;
    double k2_ = 0.0;
    double x1_ = 0.0;
    double x2_ = 0.0;
    double hp1_ = 0.0;
    double hp2_ = 0.0;
    std::uint8_t count_ = 0;
};

/// The three super-smoother coefficients for a length.
struct SuperSmootherCoefficients {
    double c1;
    double c2;
    double c3;

    /// a = exp(-sqrt(2) pi / L), b = 2 a cos(sqrt(2) pi / L); c1 = 1 - b + a^2, c2 = b, c3 = -a^2.
    static SuperSmootherCoefficients for_length(double length) {
        const double a = std::exp(-4.442882938158366 / length);
        const double b = 2.0 * a * std::cos(4.442882938158366 / length);
        return {1.0 - b + a * a, b, -(a * a)};
    }
};

/// The coefficients of the fixed length 10, as constants.
inline constexpr SuperSmootherCoefficients kSuperSmoother10{0.2531948016118099, 1.1580458998309644,
                                                            -0.4112407014427743};

/// The one-pole high-pass alpha of the fixed length 48, as a constant.
inline constexpr double kHighpassAlpha48 = 0.1230235370072432;

/// Two-pole super smoother: y = (c1 midpoint(x, x1) + c2 y1) + c3 y2 once two previous outputs exist,
/// the input itself before that.
class SuperSmootherStage {
  public:
    explicit SuperSmootherStage(SuperSmootherCoefficients c) : c_(c) {}
    explicit SuperSmootherStage(double length) : c_(SuperSmootherCoefficients::for_length(length)) {}

    double next(double x) {
        double y = x;
        if (count_ >= 2)
            y = (c_.c1 * midpoint(x, x1_) + c_.c2 * y1_) + c_.c3 * y2_;
        else
            ++count_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    SuperSmootherCoefficients c_;
    double x1_ = 0.0;
    double y1_ = 0.0;
    double y2_ = 0.0;
    std::uint8_t count_ = 0;
};

}  // namespace tolvane
