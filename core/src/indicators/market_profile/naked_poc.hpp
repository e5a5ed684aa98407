// The nearest point of control, among those of past blocks of bars, that price has not revisited.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "error.hpp"
#include "indicators/market_profile/price_histogram.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The bars of the block in progress, oldest first.
class BarBlock {
  public:
    void push(const Bar& bar) { bars_.push_back(bar); }
    void clear() { bars_.clear(); }
    std::uint64_t size() const { return bars_.size(); }

    template <typename F>
    void for_each(F&& f) const {
        for (const Bar& b : bars_) f(b);
    }

  private:
    std::vector<Bar> bars_;  // grows to the block length once, then is emptied and refilled
};

/// Collects bars in blocks of `period`; each completed block's point of control (the centre of its
/// volume profile's POC bin, or lo without range) joins a list of untested prices, oldest first.
/// Every bar first removes from the list the prices within its own low and high. Once the first
/// block has completed, the value is the listed price nearest to the close (the older on a tie), or
/// the close itself when every listed price has been traded through.
class NakedPoc {
  public:
    static Expected<NakedPoc> make(std::uint64_t period, std::uint64_t bins) {
        if (auto err = check_profile_lengths(period, bins)) return *err;
        return NakedPoc(period, bins);
    }

    std::optional<double> update(const Bar& bar) {
        std::erase_if(untested_, [&](double p) { return bar.low <= p && p <= bar.high; });
        block_.push(bar);
        if (block_.size() == period_) {
            histogram_.build_volume(block_);
            untested_.push_back(histogram_.has_range() ? histogram_.centre(histogram_.poc())
                                                       : histogram_.lo());
            block_.clear();
            ready_ = true;
        }
        if (!ready_) return std::nullopt;
        return nearest(bar.close);
    }

    std::uint64_t warmup_period() const { return period_; }

  private:
    NakedPoc(std::uint64_t period, std::uint64_t bins) : histogram_(bins), period_(period) {}

    /// The listed price nearest to `close`, the oldest on a tie; `close` itself when none is listed.
    double nearest(double close) const {
        if (untested_.empty()) return close;
        double best = untested_.front();
        double best_distance = std::fabs(best - close);
        for (double p : untested_) {
            const double d = std::fabs(p - close);
            if (d < best_distance) {
                best = p;
                best_distance = d;
            }
        }
        return best;
    }

    BarBlock block_;
    PriceHistogram histogram_;
    std::vector<double> untested_;  // unbounded: one price per block until traded through
    std::uint64_t period_;
    bool ready_ = false;
};

}  // namespace tolvane
