// RSI of the bar's volume.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/rsi.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The smoothed RSI with a true division of the bar's volume over n bars; the first value comes at
/// the (n + 1)-th bar.
class VolumeRsi {
  public:
    static Expected<VolumeRsi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return VolumeRsi(n);
    }

    std::optional<double> update(const Bar& bar) { return rsi_.update(bar.volume); }

    std::uint64_t warmup_period() const { return rsi_.warmup_period(); }

  private:
    explicit VolumeRsi(std::uint64_t n) : rsi_(n) {}
    DividingRsiBlock rsi_;
};

}  // namespace tolvane
