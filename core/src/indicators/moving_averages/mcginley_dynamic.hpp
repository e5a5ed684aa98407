// McGinley dynamic.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/seeded_average.hpp"
#include "error.hpp"

namespace tolvane {

/// The mean of the first n closes, then md += (close - md) / ((close / md)^4 * 0.6 n), which speeds
/// up when the price runs away from md. The step needs a positive close and md; otherwise md stays.
class McGinleyDynamic {
  public:
    static Expected<McGinleyDynamic> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return McGinleyDynamic(n);
    }

    std::optional<double> update(double x) { return md_.update(x); }

    std::uint64_t warmup_period() const { return md_.length(); }

  private:
    struct Step {
        explicit Step(std::uint64_t n) : n_real(static_cast<double>(n)) {}
        double next(double md, double x) const {
            if (!(x > 0.0 && md > 0.0)) return md;
            const double r = (x / md) * (x / md);
            return md + (x - md) / (r * r * (n_real * 0.6));
        }
        double n_real;
    };

    explicit McGinleyDynamic(std::uint64_t n) : md_(n) {}
    SeededAverage<Step> md_;
};

}  // namespace tolvane
