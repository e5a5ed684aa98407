// Camarilla pivots: levels around the close at fractions of an enlarged range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/chart_patterns/pivot_levels.hpp"
#include "inputs.hpp"

namespace tolvane {

/// pp = (H + L + C) / 3 and R = 1.1 (H - L); r1 ... r4 = C + R/12, R/6, R/4, R/2; s1 ... s4 = C minus
/// the same. A value at every bar.
class Camarilla {
  public:
    static constexpr std::array<const char*, 9> outputs{"pp", "r1", "r2", "r3", "r4", "s1", "s2", "s3", "s4"};

    static Expected<Camarilla> make() { return Camarilla(); }

    std::optional<std::array<double, 9>> update(const Bar& bar) {
        const double c = bar.close;
        const double r = 1.1 * (bar.high - bar.low);
        return std::array<double, 9>{typical_pivot(bar), c + r / 12.0, c + r / 6.0, c + r / 4.0, c + r / 2.0,
                                     c - r / 12.0,       c - r / 6.0,  c - r / 4.0, c - r / 2.0};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    Camarilla() = default;
};

}  // namespace tolvane
