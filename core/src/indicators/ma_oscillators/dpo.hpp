// Detrended price oscillator: a past close against the mean of the last n closes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// shift = n/2 + 1. A buffer of the last max(n, n/2 + 2) closes and the running sum of the last n
/// (recomputed exactly every n updates); once the buffer is full, the close shift bars back minus
/// sum / n.
class Dpo {
  public:
    static Expected<Dpo> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Dpo(n);
    }

    std::optional<double> update(double close) {
        sum_.push(close);
        closes_.push(close);
        if (!closes_.full()) return std::nullopt;
        return closes_[closes_.size() - 1 - shift_] - sum_.mean();
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    explicit Dpo(std::uint64_t n)
        : sum_(WindowSum::plain(n)),
          closes_(Window<double>::reserved(std::max(n, n / 2 + 2))),
          shift_(static_cast<std::size_t>(n / 2 + 1)) {}
    WindowSum sum_;
    Window<double> closes_;
    std::size_t shift_;
};

}  // namespace tolvane
