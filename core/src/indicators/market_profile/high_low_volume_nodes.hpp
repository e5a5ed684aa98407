// The high- and low-volume nodes of a rolling volume profile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

/// "hvn" = the centre of the point-of-control bin; "lvn" = the centre of the bin with the smallest
/// volume above 0 (the first on a tie), or of the point-of-control bin when no bin has volume.
class HighLowVolumeNodes {
  public:
    static constexpr std::array<const char*, 2> outputs = {"hvn", "lvn"};

    static Expected<HighLowVolumeNodes> make(std::uint64_t period, std::uint64_t bins) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        return HighLowVolumeNodes(period, bins);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        if (!window_.push(bar)) return std::nullopt;
        const PriceHistogram& h = window_.volume_profile();
        const std::size_t hvn = h.poc();
        std::size_t lvn = hvn;
        bool found = false;
        for (std::size_t k = 0; k < h.bins(); ++k) {
            if (h[k] > 0.0 && (!found || h[k] < h[lvn])) {
                lvn = k;
                found = true;
            }
        }
        return std::array<double, 2>{h.centre(hvn), h.centre(lvn)};
    }

    std::uint64_t warmup_period() const { return window_.period(); }

  private:
    HighLowVolumeNodes(std::uint64_t period, std::uint64_t bins) : window_(period, bins) {}

    ProfileWindow window_;
};

}  // namespace tolvane
