// Average true range: Wilder's average of the true range over n bars.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// Wilder's average true range of `n` bars, from the n-th bar on.
class Atr {
  public:
    static Expected<Atr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Atr(n);
    }

    std::optional<double> update(const Bar& bar) { return atr_.update(bar); }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    explicit Atr(std::uint64_t n) : atr_(n) {}
    AverageTrueRange atr_;
};

}  // namespace tolvane
