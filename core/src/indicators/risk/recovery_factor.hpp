// Recovery factor of all the levels seen: the total return since the first level over the largest
// drawdown from the running peak. The first level is kept as the start and the first peak; a start of
// exactly 0 gives no total return, so the member then never answers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "error.hpp"

namespace tolvane {

class RecoveryFactor {
  public:
    static Expected<RecoveryFactor> make() { return RecoveryFactor(); }

    std::optional<double> update(double x) {
        if (!started_) {
            start_ = x;
            peak_ = x;
            started_ = true;
        }
        peak_ = std::max(peak_, x);
        if (peak_ > 0.0) max_drawdown_ = std::max(max_drawdown_, (peak_ - x) / peak_);
        if (start_ == 0.0) return std::nullopt;
        if (max_drawdown_ == 0.0) return 0.0;
        return (x / start_ - 1.0) / max_drawdown_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    RecoveryFactor() = default;
    double start_ = 0.0;
    double peak_ = 0.0;
    double max_drawdown_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
