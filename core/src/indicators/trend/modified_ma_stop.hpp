// Modified moving-average stop: a stop that trails a smoothed moving average of the close.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicators/moving_averages/smma.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `value` and `direction`, from the bar where the `Smma` of the close over `period` is ready. The
/// first ready bar is long when ma <= close, else short, with the stop at ma. Long: the stop rises
/// to max(stop, ma) and is the value, until a close below it turns short with the stop (and value)
/// at ma. Short mirrors it.
class ModifiedMaStop {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<ModifiedMaStop> make(std::uint64_t period) {
        if (auto err = check_window_length(period)) return *err;
        return ModifiedMaStop(period);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        auto ma = ma_.update(bar.close);
        if (!ma) return std::nullopt;
        const double close = bar.close;
        if (!started_) {
            started_ = true;
            direction_ = *ma <= close ? 1.0 : -1.0;
            stop_ = *ma;
        } else if (direction_ > 0.0) {
            stop_ = max_num(stop_, *ma);
            if (close < stop_) {
                direction_ = -1.0;
                stop_ = *ma;
            }
        } else {
            stop_ = min_num(stop_, *ma);
            if (close > stop_) {
                direction_ = 1.0;
                stop_ = *ma;
            }
        }
        return std::array<double, 2>{stop_, direction_};
    }

    std::uint64_t warmup_period() const { return ma_.warmup_period(); }

  private:
    explicit ModifiedMaStop(std::uint64_t period) : ma_(period) {}
    Smma ma_;
    double stop_ = 0.0;
    double direction_ = 1.0;
    bool started_ = false;
};

}  // namespace tolvane
