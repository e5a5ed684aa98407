// Money flow index: the share of the typical-price money flow that came on rising bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/running_sum.hpp"
#include "error.hpp"
#include "indicators/volume/money_flow.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The first bar stores its typical price. Afterwards the raw flow tp * volume goes to the positive
/// window on a rising typical price, to the negative one on a falling one (0 to the other, and to
/// both on an equal one). Both windows of n keep running sums rebuilt exactly every n updates.
/// Once full: 100 - 100 / (positive / negative + 1), or, without negative flow, 50 when there is no
/// positive flow either and 100 otherwise.
class Mfi {
  public:
    static Expected<Mfi> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Mfi(n);
    }

    explicit Mfi(std::uint64_t n) : positive_(WindowSum::plain(n)), negative_(WindowSum::plain(n)), n_(n) {}

    std::optional<double> update(const Bar& bar) {
        const double tp = typical_price(bar);
        const bool started = started_;
        const double prev = prev_tp_;
        started_ = true;
        prev_tp_ = tp;
        if (!started) return std::nullopt;
        const double raw = tp * bar.volume;
        positive_.push(tp > prev ? raw : 0.0);
        negative_.push(tp < prev ? raw : 0.0);
        if (!positive_.full()) return std::nullopt;
        const double pos = positive_.sum();
        const double neg = negative_.sum();
        if (neg == 0.0) return pos == 0.0 ? 50.0 : 100.0;
        return 100.0 - 100.0 / (pos / neg + 1.0);
    }

    std::uint64_t warmup_period() const { return n_ + 1; }

  private:
    WindowSum positive_;
    WindowSum negative_;
    std::uint64_t n_;
    double prev_tp_ = 0.0;
    bool started_ = false;
};

}  // namespace tolvane
