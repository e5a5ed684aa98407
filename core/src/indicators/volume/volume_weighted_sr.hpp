// Volume-weighted support and resistance: the volume-weighted mean low and high of the last n bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Windows of the last n l·v, h·v, v, l and h with running sums, each rebuilt exactly from its
/// window every n updates. Once full: support Σl·v / Σv and resistance Σh·v / Σv when Σv > 0,
/// otherwise the plain means of the lows and of the highs.
class VolumeWeightedSr {
  public:
    static constexpr std::array<const char*, 2> outputs = {"support", "resistance"};

    static Expected<VolumeWeightedSr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return VolumeWeightedSr(n);
    }

    explicit VolumeWeightedSr(std::uint64_t n)
        : low_volume_(WindowSum::plain(n)),
          high_volume_(WindowSum::plain(n)),
          volume_(WindowSum::plain(n)),
          low_(WindowSum::plain(n)),
          high_(WindowSum::plain(n)),
          n_(n) {}

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        low_volume_.push(bar.low * bar.volume);
        high_volume_.push(bar.high * bar.volume);
        volume_.push(bar.volume);
        low_.push(bar.low);
        high_.push(bar.high);
        if (!volume_.full()) return std::nullopt;
        const double v = volume_.sum();
        if (v > 0.0) return std::array<double, 2>{low_volume_.sum() / v, high_volume_.sum() / v};
        return std::array<double, 2>{low_.mean(), high_.mean()};
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    WindowSum low_volume_;
    WindowSum high_volume_;
    WindowSum volume_;
    WindowSum low_;
    WindowSum high_;
    std::uint64_t n_;
};

}  // namespace tolvane
