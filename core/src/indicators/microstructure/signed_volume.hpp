// Signed volume: the size of the step's last print, negative when seller-initiated.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "error.hpp"
#include "indicators/microstructure/trade_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The signed size of the last trade of the step; nothing for a step holding a print whose size is
/// not finite. Keeps no state.
class SignedVolume {
  public:
    static Expected<SignedVolume> make() { return SignedVolume(); }

    std::optional<double> update(std::span<const Trade> trades) {
        if (!sizes_finite(trades)) return std::nullopt;
        return signed_size(trades.back());
    }

    std::uint64_t warmup_period() const { return 1; }
};

}  // namespace tolvane
