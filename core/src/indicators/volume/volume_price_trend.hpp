// Volume-price trend: the running total of the volume times the close's relative change.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// 0 on the first bar; then total += volume * (close - previous close) / previous close, adding 0
/// when the previous close is exactly 0.
class VolumePriceTrend {
  public:
    static Expected<VolumePriceTrend> make() { return VolumePriceTrend{}; }

    std::optional<double> update(const Bar& bar) {
        if (started_ && prev_close_ != 0.0) {
            total_ = total_ + bar.volume * (bar.close - prev_close_) / prev_close_;
        }
        started_ = true;
        prev_close_ = bar.close;
        return total_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    double total_ = 0.0;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
