// The number of price bins that a single bar of the window reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The count of bins of the TPO profile of the last `period` bars holding exactly 1, and 0 when the
/// window has no range.
class SinglePrints {
  public:
    static Expected<SinglePrints> make(std::uint64_t period, std::uint64_t bins) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        return SinglePrints(period, bins);
    }

    std::optional<double> update(const Bar& bar) {
        if (!window_.push(bar)) return std::nullopt;
        const PriceHistogram& h = window_.tpo_profile();
        if (!h.has_range()) return 0.0;
        std::size_t singles = 0;
        for (std::size_t k = 0; k < h.bins(); ++k)
            if (h[k] == 1.0) ++singles;
        return static_cast<double>(singles);
    }

    std::uint64_t warmup_period() const { return window_.period(); }

  private:
    SinglePrints(std::uint64_t period, std::uint64_t bins) : window_(period, bins) {}

    ProfileWindow window_;
};

}  // namespace tolvane
