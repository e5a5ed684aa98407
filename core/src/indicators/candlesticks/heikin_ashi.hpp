// Heikin-Ashi: the averaged candle of the raw bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/heikin_ashi.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The Heikin-Ashi candle of each bar, from the first bar on: fields "open", "high", "low", "close";
/// the primary value is the Heikin-Ashi open.
class HeikinAshi {
  public:
    static constexpr std::array<const char*, 4> outputs = {"open", "high", "low", "close"};

    static Expected<HeikinAshi> make() { return HeikinAshi(); }

    std::optional<std::array<double, 4>> update(const Bar& bar) {
        return candle_.next(bar.open, bar.high, bar.low, bar.close);
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    HeikinAshi() = default;
    HeikinAshiCandle candle_;
};

}  // namespace tolvane
