// VPIN: the volume-synchronised probability of informed trading. Prints fill buckets of a fixed
// volume; the value is the mean absolute buy-sell imbalance of the last `buckets` full buckets, as a
// share of the bucket volume.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Each print's size is poured into the current bucket on its side; a print larger than the room
/// left spills over into as many buckets as it fills, and each bucket that reaches `bucket_volume`
/// pushes |buy - sell| into a window of `buckets` (running sum, recomputed exactly every `buckets`
/// completed buckets). Once the window is full the value is its sum / (buckets * bucket_volume);
/// before that, nothing.
///
/// A print that would fill more than `buckets` buckets beyond the current one is cut down first to
/// the room left, plus `buckets` full buckets, plus the remainder of the rest modulo the bucket
/// volume: the window and the current bucket end as they would with the whole size, without a pass
/// per bucket. An infinite size counts as the room plus `buckets` full buckets. Sizes that are zero or
/// negative (minus infinity included) pour nothing. A step holding a print whose size is NaN is
/// refused whole: nothing, and the buckets untouched. Prices are not read.
class Vpin {
  public:
    static Expected<Vpin> make(double bucket_volume, std::uint64_t buckets) {
        if (auto err = check_window_length(buckets)) return *err;
        if (!(std::isfinite(bucket_volume) && bucket_volume > 0.0))
            return IndicatorError::invalid_parameter("VPIN bucket_volume must be finite and positive");
        return Vpin(bucket_volume, buckets);
    }

    std::optional<double> update(std::span<const Trade> trades) {
        for (const Trade& t : trades)
            if (std::isnan(t.size)) return std::nullopt;
        for (const Trade& t : trades) pour(t.size, t.sell);
        if (!imbalances_.full()) return std::nullopt;
        // buckets * bucket_volume overflows only for absurd parameters; the mean imbalance over the
        // bucket volume is then taken in two divisions instead of dividing by infinity.
        if (!std::isfinite(capacity_)) return imbalances_.sum() / buckets_ / bucket_volume_;
        return imbalances_.sum() / capacity_;
    }

    std::uint64_t warmup_period() const { return 1; }

  private:
    Vpin(double bucket_volume, std::uint64_t buckets)
        : imbalances_(buckets, buckets, true),
          bucket_volume_(bucket_volume),
          buckets_(static_cast<double>(buckets)),
          capacity_(buckets_ * bucket_volume),
          count_(buckets) {}

    void pour(double q, bool sell) {
        const double room = bucket_volume_ - fill_;
        if (q == INFINITY)
            q = room + capacity_;
        else if (q - room > capacity_)
            q = room + capacity_ + std::fmod(q - room, bucket_volume_);
        if (q == INFINITY) {
            // The cut-down size itself overflowed (the window spans more than the largest real):
            // fill the current bucket and then `buckets` full ones directly, which is where pouring
            // without end would leave the window, with the current bucket empty.
            fill_buckets(room, sell);
            return;
        }
        while (q > 0.0) {
            const double t = std::min(bucket_volume_ - fill_, q);
            add(t, sell);
            q = q - t;
        }
    }

    /// Adds t to the current bucket on its side; a bucket that reaches the bucket volume is pushed.
    void add(double t, bool sell) {
        if (sell)
            sell_ += t;
        else
            buy_ += t;
        fill_ += t;
        if (fill_ >= bucket_volume_) {
            imbalances_.push(std::fabs(buy_ - sell_));
            buy_ = 0.0;
            sell_ = 0.0;
            fill_ = 0.0;
        }
    }

    void fill_buckets(double room, bool sell) {
        add(room, sell);
        if (fill_ > 0.0) {  // the room left was too small to complete the bucket: close it anyway
            imbalances_.push(std::fabs(buy_ - sell_));
            buy_ = sell_ = fill_ = 0.0;
        }
        for (std::uint64_t i = 0; i < count_; ++i) imbalances_.push(bucket_volume_);
    }

    WindowSum imbalances_;
    double bucket_volume_;
    double buckets_;
    double capacity_;  // buckets * bucket_volume
    std::uint64_t count_;
    double buy_ = 0.0;
    double sell_ = 0.0;
    double fill_ = 0.0;
};

}  // namespace tolvane
