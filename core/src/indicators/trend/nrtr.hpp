// Nick Rypock trailing reverse: a stop a percentage away from the extreme close of the current side.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "blocks/numeric.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `value` and `direction`, from the first bar; k = percentage / 100. It starts up with the extreme
/// at the close and the value (1 - k) close. Up: the extreme follows the highest close and the value
/// is (1 - k) extreme; a close below that value turns down with the extreme at the close and the
/// value (1 + k) close. Down mirrors it.
class Nrtr {
  public:
    static constexpr std::array<const char*, 2> outputs{"value", "direction"};

    static Expected<Nrtr> make(double percentage) {
        if (!(std::isfinite(percentage) && percentage > 0.0 && percentage < 100.0))
            return IndicatorError::invalid_parameter("NRTR percentage must be in (0, 100)");
        return Nrtr(percentage / 100.0);
    }

    std::optional<std::array<double, 2>> update(const Bar& bar) {
        const double close = bar.close;
        if (!started_) {
            started_ = true;
            direction_ = 1.0;
            extreme_ = close;
            value_ = (1.0 - k_) * close;
        } else if (direction_ > 0.0) {
            extreme_ = max_num(extreme_, close);
            value_ = (1.0 - k_) * extreme_;
            if (close < value_) {
                direction_ = -1.0;
                extreme_ = close;
                value_ = (1.0 + k_) * close;
            }
        } else {
            extreme_ = min_num(extreme_, close);
            value_ = (1.0 + k_) * extreme_;
            if (close > value_) {
                direction_ = 1.0;
                extreme_ = close;
                value_ = (1.0 - k_) * close;
            }
        }
        return std::array<double, 2>{value_, direction_};
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    explicit Nrtr(double k) : k_(k) {}
    double k_;
    double extreme_ = 0.0;
    double value_ = 0.0;
    double direction_ = 1.0;
    bool started_ = false;
};

}  // namespace tolvane
