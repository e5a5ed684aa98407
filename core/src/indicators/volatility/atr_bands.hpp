// ATR bands: the close plus and minus a multiple of the average true range.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: the close plus and minus the average true range times multiplier.
class AtrBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    /// The multiplier is checked before the period.
    static Expected<AtrBands> make(std::uint64_t n, double multiplier) {
        if (auto err = check_multiplier(multiplier)) return *err;
        if (auto err = check_window_length(n)) return *err;
        return AtrBands(n, multiplier);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        const double w = *atr * multiplier_;
        return std::array<double, 3>{bar.close + w, bar.close, bar.close - w};
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    AtrBands(std::uint64_t n, double multiplier) : atr_(n), multiplier_(multiplier) {}
    AverageTrueRange atr_;
    double multiplier_;
};

}  // namespace tolvane
