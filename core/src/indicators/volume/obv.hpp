// On-balance volume: a running total of the volume signed by the close's direction.
#pragma once

#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// 0 on the first bar; then the volume is added on an up close, taken away on a down close, and
/// the total is unchanged on an equal close. Published on every bar.
class Obv {
  public:
    static Expected<Obv> make() { return Obv{}; }

    std::optional<double> update(const Bar& bar) {
        if (started_) {
            // The sign of the move as -1, 0 or +1, without a branch on the data (the direction of a
            // walk is unpredictable). The volume is finite and not negative, so adding v * 0 leaves
            // the total unchanged and v * -1 subtracts exactly.
            const double sign =
                static_cast<double>(bar.close > prev_close_) - static_cast<double>(bar.close < prev_close_);
            total_ = total_ + bar.volume * sign;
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
