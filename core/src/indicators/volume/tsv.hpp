// Time-segmented volume: the sum of (close change * volume) over the last n bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar stores its close; afterwards (close - previous close) * volume enters a purely
/// incremental sum of the last n terms, published once n terms are held.
class Tsv {
  public:
    static Expected<Tsv> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Tsv(n);
    }

    explicit Tsv(std::uint64_t n) : sum_(WindowSum::incremental(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        const bool started = started_;
        const double prev = prev_close_;
        started_ = true;
        prev_close_ = bar.close;
        if (!started) return std::nullopt;
        sum_.push((bar.close - prev) * bar.volume);
        if (!sum_.full()) return std::nullopt;
        return sum_.sum();
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    WindowSum sum_;
    std::uint64_t n_;
    double prev_close_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
