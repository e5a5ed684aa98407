// RSI over the whole history: total gains against total losses since the first close.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/series_change.hpp"
#include "error.hpp"

namespace tolvane {

/// 100 - 100 / (gain / loss + 1) of the summed gains and losses since the first close; 100 when
/// there were gains but no loss, 50 when the close never moved. The first value comes at the second
/// close.
class AnchoredRsi {
  public:
    static Expected<AnchoredRsi> make() { return AnchoredRsi(); }

    std::optional<double> update(double x) {
        const auto change = changes_.next(x);
        if (!change) return std::nullopt;
        if (*change > 0.0) gain_ += *change;
        if (*change < 0.0) loss_ += -*change;
        if (loss_ != 0.0) return 100.0 - 100.0 / (gain_ / loss_ + 1.0);
        return gain_ != 0.0 ? 100.0 : 50.0;
    }

    std::uint64_t warmup_period() const { return 2; }

  private:
    AnchoredRsi() = default;
    SeriesChange changes_;
    double gain_ = 0.0;
    double loss_ = 0.0;
};

}  // namespace tolvane
