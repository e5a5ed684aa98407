// The sum of squared distances between the two series, each normalised to its oldest value.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/paired_moments.hpp"
#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// The sum over the last n pairs, oldest included, of (x_k / x0 - y_k / y0)^2, with (x0, y0) the
/// oldest pair of the window; 0 when x0 or y0 is exactly 0.
class DistanceSsd {
  public:
    static Expected<DistanceSsd> make(std::uint64_t n) {
        if (auto err = check_period_at_least(n, 2, "distance SSD needs period >= 2")) return *err;
        return DistanceSsd(n);
    }

    std::optional<double> update(double x, double y) {
        pairs_.push({x, y});
        if (!pairs_.full()) return std::nullopt;
        const ValuePair first = pairs_.oldest();
        if (first.a == 0.0 || first.b == 0.0) return 0.0;
        double sum = 0.0;
        pairs_.for_each([&](const ValuePair& p) {
            const double d = p.a / first.a - p.b / first.b;
            sum += d * d;
        });
        return sum;
    }

    std::uint64_t warmup_period() const { return pairs_.capacity(); }

  private:
    explicit DistanceSsd(std::uint64_t n) : pairs_(Window<ValuePair>::reserved(n)) {}
    Window<ValuePair> pairs_;
};

}  // namespace tolvane
