// Where in the price range of a rolling volume profile its point of control lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

/// With p the point-of-control bin and t = floor(bins / 3): +1 when p >= bins - t (volume
/// concentrated in the upper third), -1 when p < t (the lower third), 0 otherwise.
class ProfileShape {
  public:
    static Expected<ProfileShape> make(std::uint64_t period, std::uint64_t bins) {
        if (auto err = check_window_length(period)) return *err;
        if (bins < 3) return IndicatorError::invalid_period("profile shape needs bins >= 3");
        if (auto err = check_bounded(bins)) return *err;
        return ProfileShape(period, bins);
    }

    std::optional<double> update(const Bar& bar) {
        if (!window_.push(bar)) return std::nullopt;
        const std::size_t p = window_.volume_profile().poc();
        if (p >= bins_ - third_) return 1.0;
        if (p < third_) return -1.0;
        return 0.0;
    }

    std::uint64_t warmup_period() const { return window_.period(); }

  private:
    ProfileShape(std::uint64_t period, std::uint64_t bins)
        : window_(period, bins), bins_(static_cast<std::size_t>(bins)), third_(bins_ / 3) {}

    ProfileWindow window_;
    std::size_t bins_;
    std::size_t third_;
};

}  // namespace tolvane
