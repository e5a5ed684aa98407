// The close's share of the two series' combined change variance, a simple price-discovery measure.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicators/pairs/previous_pair.hpp"

namespace tolvane {

/// vx / (vx + vy), the population variances of the last n changes of the close (vx) and of the
/// reference (vy), or 0.5 while neither moves. The four sums (of each change and of its square) are
/// plain running sums: the leaving change is subtracted and the new one added, with no shift and no
/// periodic recomputation. The first pair is only stored, so the first value comes at the
/// (n + 1)-th accepted pair.
class HasbrouckInformationShare {
  public:
    static Expected<HasbrouckInformationShare> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "information share needs period >= 2")) return *err;
        return HasbrouckInformationShare(n);
    }

    std::optional<double> update(double x, double y) {
        const auto prev = prev_.exchange(x, y);
        if (!prev) return std::nullopt;
        const double dx = x - prev->a;
        const double dy = y - prev->b;
        if (changes_.full()) {
            const ValuePair old = changes_.replace_oldest({dx, dy});
            sx_.replace(old.a, dx);
            sxx_.replace(old.a * old.a, dx * dx);
            sy_.replace(old.b, dy);
            syy_.replace(old.b * old.b, dy * dy);
        } else {
            changes_.push({dx, dy});
            sx_.add(dx);
            sxx_.add(dx * dx);
            sy_.add(dy);
            syy_.add(dy * dy);
        }
        // A change whose square overflows would leave inf - inf = NaN in the sums for good once it
        // leaves the window; recomputing them from the held changes then restores finite sums.
        if (!(std::isfinite(sx_.value()) && std::isfinite(sxx_.value()) && std::isfinite(sy_.value()) &&
              std::isfinite(syy_.value())))
            recompute();
        if (!changes_.full()) return std::nullopt;
        const double vx = std::max(sxx_.value() / n_ - (sx_.value() / n_) * (sx_.value() / n_), 0.0);
        const double vy = std::max(syy_.value() / n_ - (sy_.value() / n_) * (sy_.value() / n_), 0.0);
        const double total = vx + vy;
        if (!(total > 0.0)) return 0.5;
        return vx / total;
    }

    std::uint64_t warmup_period() const { return changes_.capacity() + 1; }

  private:
    explicit HasbrouckInformationShare(std::uint64_t n)
        : changes_(Window<ValuePair>::reserved(n)),
          sx_(WindowSum::kNeverRecomputed),
          sxx_(WindowSum::kNeverRecomputed),
          sy_(WindowSum::kNeverRecomputed),
          syy_(WindowSum::kNeverRecomputed),
          n_(static_cast<double>(n)) {}

    void recompute() {
        double sx = 0.0, sxx = 0.0, sy = 0.0, syy = 0.0;
        changes_.for_each([&](const ValuePair& d) {
            sx += d.a;
            sxx += d.a * d.a;
            sy += d.b;
            syy += d.b * d.b;
        });
        sx_.reset_to(sx);
        sxx_.reset_to(sxx);
        sy_.reset_to(sy);
        syy_.reset_to(syy);
    }

    PreviousPair prev_;
    Window<ValuePair> changes_;
    RunningSum sx_;
    RunningSum sxx_;
    RunningSum sy_;
    RunningSum syy_;
    double n_;
};

}  // namespace tolvane
