// Relative strength by cascaded double smoothing (the RSX form).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/series_change.hpp"
#include "error.hpp"

namespace tolvane {

/// The close-to-close change m and its magnitude |m| each pass through three cascaded
/// double-smoothing stages (f = 3 / (n + 2)); with v and w the two results, the value is
/// (v / w + 1) * 50 clamped to [0, 100], or 50 while w is not above 0. Values are reported from the
/// (n + 1)-th close on; the stages run from the second close.
class Rsx {
  public:
    static Expected<Rsx> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Rsx(n);
    }

    std::optional<double> update(double x) {
        const auto m = changes_.next(x);
        if (!m) return std::nullopt;
        double v = *m;
        double w = std::fabs(*m);
        for (Stage& s : momentum_) v = s.next(v, f_, g_);
        for (Stage& s : magnitude_) w = s.next(w, f_, g_);
        if (changes_taken_ < n_) [[unlikely]] {
            if (++changes_taken_ < n_) return std::nullopt;
        }
        if (!(w > 0.0)) return 50.0;
        return std::clamp((v / w + 1.0) * 50.0, 0.0, 100.0);
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    /// One double-smoothing stage: s1 = y f + s1 g, s2 = s2 g + f s1, output 1.5 s1 - 0.5 s2.
    struct Stage {
        double s1 = 0.0;
        double s2 = 0.0;
        double next(double y, double f, double g) {
            s1 = y * f + s1 * g;
            s2 = s2 * g + f * s1;
            return 1.5 * s1 - 0.5 * s2;
        }
    };

    explicit Rsx(std::uint64_t n) : f_(3.0 / (static_cast<double>(n) + 2.0)), g_(1.0 - f_), n_(n) {}
    double f_;
    double g_;
    std::uint64_t n_;
    std::uint64_t changes_taken_ = 0;  // counted up to n: the first value comes with the n-th change
    SeriesChange changes_;
    Stage momentum_[3];
    Stage magnitude_[3];
};

}  // namespace tolvane
