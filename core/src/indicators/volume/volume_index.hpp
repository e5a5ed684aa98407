// The negative and positive volume indices: an index from 1000 that follows the close's relative
// change only on the bars where the volume moved the chosen way.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// 1000 on the first bar. From the second bar, when the previous close is not 0 and the volume
/// moved as `Moved` asks against the previous volume, index = (c - pc) / pc * index + index;
/// otherwise the index is unchanged. Published on every bar.
template <typename Moved>
class VolumeIndex {
  public:
    static Expected<VolumeIndex> make() { return VolumeIndex{}; }

    std::optional<double> update(const Bar& bar) {
        if (started_ && prev_close_ != 0.0 && Moved{}(bar.volume, prev_volume_)) {
            index_ = (bar.close - prev_close_) / prev_close_ * index_ + index_;
        }
        started_ = true;
        prev_close_ = bar.close;
        prev_volume_ = bar.volume;
        return index_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    double index_ = 1000.0;
    double prev_close_ = 0.0;
    double prev_volume_ = 0.0;
    bool started_ = false;
};

struct VolumeFell {
    bool operator()(double v, double prev) const { return v < prev; }
};

struct VolumeRose {
    bool operator()(double v, double prev) const { return v > prev; }
};

}  // namespace tolvane
