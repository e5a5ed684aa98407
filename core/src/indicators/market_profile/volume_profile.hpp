// The rolling volume profile of the last bars, published by the price range it spans.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Which histogram a profile member builds.
enum class ProfileKind : std::uint8_t { Volume, Tpo };

/// Rebuilds the volume (or TPO) profile of the last `period` bars over `bins` bins on every bar
/// once the window is full and keeps it; the histogram itself is not published, only the range it
/// spans: "price_low" = lo and "price_high" = hi.
template <ProfileKind kKind>
class ProfileBounds {
  public:
    static constexpr std::array<const char*, 2> outputs = {"price_low", "price_high"};

    static Expected<ProfileBounds> make(std::uint64_t period, std::uint64_t bins) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        return ProfileBounds(period, bins);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        if (!window_.push(bar)) return std::nullopt;
        const PriceHistogram& h =
            kKind == ProfileKind::Volume ? window_.volume_profile() : window_.tpo_profile();
        return std::array<double, 2>{h.lo(), h.hi()};
    }

    std::uint64_t warmup_period() const { return window_.period(); }

  private:
    ProfileBounds(std::uint64_t period, std::uint64_t bins) : window_(period, bins) {}

    ProfileWindow window_;
};

/// The volume profile of the last `period` bars.
using VolumeProfile = ProfileBounds<ProfileKind::Volume>;

}  // namespace tolvane
