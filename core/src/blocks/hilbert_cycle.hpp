// The homodyne Hilbert-transform pipeline that the Hilbert cycle members run on the close: a smoothed
// price, a detrender, the in-phase and quadrature components and the homodyne period estimate. Each
// member keeps its own copy; nothing is shared between instances.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace tolvane {

/// The last seven values pushed; `back(i)` is the value i pushes back (0 the newest). A push shifts
/// the seven slots by one, so that every read is at a fixed place (no ring index to wrap), which
/// lets the pipeline's many reads stay in registers.
class Last7 {
  public:
    void push(double x) {
        for (int i = 6; i > 0; --i) v_[i] = v_[i - 1];
        v_[0] = x;
        if (count_ < 7) ++count_;
    }
    double back(int i) const { return v_[i]; }
    int size() const { return count_; }
    bool full() const { return count_ == 7; }

  private:
    std::array<double, 7> v_{};
    int count_ = 0;
};

/// HT(w) = 0.0962 w0 + 0.5769 w2 - 0.5769 w4 - 0.0962 w6 for a full window, w0 the newest.
inline double hilbert_of(const Last7& w) {
    return 0.0962 * w.back(0) + 0.5769 * w.back(2) - 0.5769 * w.back(4) - 0.0962 * w.back(6);
}

/// The band factor 0.075 clamp(period, 6, 50) + 0.54.
inline double band_factor(double period) {
    return 0.075 * std::clamp(period, 6.0, 50.0) + 0.54;
}

inline constexpr double kHilbertEpsilon = 2.220446049250313e-16;

/// Steps 1 to 3 of the pipeline with a band factor `k` chosen by the caller: the last seven closes, the
/// smoothed price (from the 4th close), the detrender (from the 7th) and the in-phase and quadrature
/// components I1 and Q1 (from the 7th detrender value, the 13th close). The detrender's lags 2, 4 and
/// 6 take the closes themselves, not earlier smooth values.
class HilbertPhasorStage {
  public:
    /// Advances on an accepted close; true when I1 and Q1 were computed on it.
    bool next(double x, double k) {
        prices_.push(x);
        has_smooth = prices_.size() >= 4;
        if (has_smooth)
            smooth =
                (4.0 * prices_.back(0) + 3.0 * prices_.back(1) + 2.0 * prices_.back(2) + prices_.back(3)) /
                10.0;
        if (!prices_.full()) return false;
        detrender_.push(k * (0.0962 * smooth + 0.5769 * prices_.back(2) - 0.5769 * prices_.back(4) -
                             0.0962 * prices_.back(6)));
        if (!detrender_.full()) return false;
        q1 = k * hilbert_of(detrender_);
        i1 = detrender_.back(3);
        return true;
    }

    double smooth = 0.0;
    double i1 = 0.0;
    double q1 = 0.0;
    bool has_smooth = false;

  private:
    Last7 prices_;
    Last7 detrender_;
};

/// The pipeline on every accepted close. `closes` counts them; the flags say which stages ran on the
/// last one: `has_smooth` from the 4th close, `has_phasor` (I1 and Q1) from the 13th, `has_period`
/// (I2, Q2, Re, Im, the period P and the smoothed period SP) from the 19th.
class HilbertCycle {
  public:
    void next(double x) {
        ++closes;
        const double k = band_factor(period);
        const bool phasor = phasor_.next(x, k);
        smooth = phasor_.smooth;
        has_smooth = phasor_.has_smooth;
        if (!phasor) return;
        q1 = phasor_.q1;
        i1 = phasor_.i1;
        has_phasor = true;
        q1s_.push(q1);
        i1s_.push(i1);
        if (!i1s_.full()) return;
        const double ji = k * hilbert_of(i1s_);
        const double jq = k * hilbert_of(q1s_);
        const double i2 = 0.2 * (i1 - jq) + 0.8 * i2_;
        const double q2 = 0.2 * (q1 + ji) + 0.8 * q2_;
        const double re = 0.2 * (i2 * i2_ + q2 * q2_) + 0.8 * re_;
        const double im = 0.2 * (i2 * q2_ - q2 * i2_) + 0.8 * im_;
        // A close near the top of the doubles (1e300) makes these products overflow; taken in, Re and
        // Im would stay NaN for good and the period would never move again. Instead the four
        // averages start again from 0, as before the first period, and the period keeps its estimate;
        // once the seven-value windows have let that close go they settle on the data again.
        // x - x is 0 for a finite x and NaN otherwise: one test for the four values.
        const double probe = ((i2 - i2) + (q2 - q2)) + ((re - re) + (im - im));
        if (probe != 0.0) [[unlikely]] {
            i2_ = 0.0;
            q2_ = 0.0;
            re_ = 0.0;
            im_ = 0.0;
            return;
        }
        re_ = re;
        im_ = im;
        i2_ = i2;
        q2_ = q2;
        double raw = period;
        if (std::fabs(re_) > kHilbertEpsilon && std::fabs(im_) > kHilbertEpsilon)
            raw = 2.0 * std::numbers::pi / std::atan2(im_, re_);
        raw = std::min(raw, 1.5 * period);
        raw = std::max(raw, 0.67 * period);
        raw = std::max(raw, 6.0);
        raw = std::min(raw, 50.0);
        period = 0.2 * raw + 0.8 * period;
        smooth_period = 0.33 * period + 0.67 * smooth_period;
        has_period = true;
    }

    std::uint64_t closes = 0;
    double smooth = 0.0;
    double i1 = 0.0;
    double q1 = 0.0;
    double period = 0.0;
    double smooth_period = 0.0;
    bool has_smooth = false;
    bool has_phasor = false;
    bool has_period = false;

  private:
    HilbertPhasorStage phasor_;
    Last7 q1s_;
    Last7 i1s_;
    double i2_ = 0.0;
    double q2_ = 0.0;
    double re_ = 0.0;
    double im_ = 0.0;
};

}  // namespace tolvane
