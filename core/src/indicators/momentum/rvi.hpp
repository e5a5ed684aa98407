// Relative vigour index: the summed candle bodies over the summed ranges.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// sum(close - open) / sum(high - low) over the last n bars, both running sums recomputed exactly
/// every n updates. When the ranges sum to nothing above 0, the previous value is answered again
/// (nothing before the first value).
class Rvi {
  public:
    static Expected<Rvi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Rvi(n);
    }

    /// For owners that have already checked `n` as a window length.
    explicit Rvi(std::uint64_t n) : bodies_(WindowSum::plain(n)), ranges_(WindowSum::plain(n)) {}

    std::optional<double> update(const Bar& bar) {
        bodies_.push(bar.close - bar.open);
        ranges_.push(bar.high - bar.low);
        if (!bodies_.full()) return std::nullopt;
        const double ranges = ranges_.sum();
        if (ranges > 0.0) {
            value_ = bodies_.sum() / ranges;
            has_value_ = true;
        }
        if (!has_value_) return std::nullopt;
        return value_;
    }

    std::uint64_t warmup_period() const { return bodies_.window().capacity(); }

  private:
    WindowSum bodies_;
    WindowSum ranges_;
    double value_ = 0.0;
    bool has_value_ = false;
};

}  // namespace tolvane
