// Gator oscillator: the spreads between the Alligator's lines.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/trend/alligator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper` = |jaw - teeth| and `lower` = -|teeth - lips| of the `Alligator` with the same periods.
class GatorOscillator {
  public:
    static constexpr std::array<const char*, 2> outputs{"upper", "lower"};

    static Expected<GatorOscillator> make(std::uint64_t jaw, std::uint64_t teeth, std::uint64_t lips) {
        if (auto err = Alligator::check(jaw, teeth, lips)) return *err;
        return GatorOscillator(jaw, teeth, lips);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        auto lines = alligator_.update(bar);
        if (!lines) return std::nullopt;
        const auto [jaw, teeth, lips] = *lines;
        return std::array<double, 2>{std::fabs(jaw - teeth), -std::fabs(teeth - lips)};
    }

    std::uint64_t warmup_period() const { return alligator_.warmup_period(); }

  private:
    GatorOscillator(std::uint64_t jaw, std::uint64_t teeth, std::uint64_t lips)
        : alligator_(jaw, teeth, lips) {}
    Alligator alligator_;
};

}  // namespace tolvane
